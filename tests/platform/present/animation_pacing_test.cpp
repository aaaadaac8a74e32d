// The window's pace for the menus' animations, worked through every step as the menus mark them.
#include "platform/present/animation_pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kSlideSteps = 211;  // the right edge from 109 to 319
constexpr int kBurstFrames = 10;

struct Presented {
  int step;
  std::uint64_t hold_until_us;
};

// Every step marked at `start_us` plus how long drawing and holding have taken so far.
std::vector<Presented> PresentedSteps(Animation animation, int steps, std::uint64_t refresh_us) {
  AnimationClock clock;
  std::uint64_t now = 5'000'000;
  std::vector<Presented> presented;
  for (int step = 1; step <= steps; ++step) {
    now += 3;  // drawing a step costs a few microseconds
    const PacedStep plan = PaceAnimationStep(clock, animation, step, steps, now, refresh_us);
    if (plan.present) presented.push_back({step, plan.hold_until_us});
    now = std::max(now, plan.hold_until_us);
  }
  return presented;
}

TEST(AnimationPacingTest, SlideShowsEvenSharesEndingOnTheLastStepInAboutTheSetTime) {
  struct Case {
    const char* display;
    std::uint64_t refresh_us;
    int presents;
  };
  const Case cases[] = {
      {"60 Hz", 16'667, 24},
      {"144 Hz", 6'944, 58},
      {"30 Hz: never fewer than 20", 33'333, 20},
      {"1 kHz: never more than every step", 1'000, kSlideSteps},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    const std::vector<Presented> presented =
        PresentedSteps(Animation::kSlideOpen, kSlideSteps, c.refresh_us);
    ASSERT_EQ(static_cast<int>(presented.size()), c.presents);
    EXPECT_EQ(presented.back().step, kSlideSteps);
    const std::uint64_t start = presented.front().hold_until_us - c.refresh_us;
    for (std::size_t i = 0; i < presented.size(); ++i) {
      // One refresh each, counted from the first step, and no share more than one step bigger.
      EXPECT_EQ(presented[i].hold_until_us, start + (i + 1) * c.refresh_us) << i;
      const int share = presented[i].step - (i == 0 ? 0 : presented[i - 1].step);
      EXPECT_GE(share, kSlideSteps / c.presents) << i;
      EXPECT_LE(share, kSlideSteps / c.presents + 1) << i;
    }
  }
}

TEST(AnimationPacingTest, EveryBurstFrameIsHeldForOneRefresh) {
  const std::vector<Presented> presented = PresentedSteps(Animation::kBurst, kBurstFrames, 16'667);
  ASSERT_EQ(presented.size(), static_cast<std::size_t>(kBurstFrames));
  for (std::size_t i = 1; i < presented.size(); ++i) {
    EXPECT_EQ(presented[i].step, static_cast<int>(i) + 1);
    EXPECT_EQ(presented[i].hold_until_us - presented[i - 1].hold_until_us, 16'667u);
  }
}

// A present slower than a refresh leaves the later holds where they were due, so the animation
// catches up rather than running long by the sum of the delays.
TEST(AnimationPacingTest, ASlowPresentShortensTheNextHold) {
  AnimationClock clock;
  const PacedStep first =
      PaceAnimationStep(clock, Animation::kBurst, 1, kBurstFrames, 1000, 16'000);
  const PacedStep late = PaceAnimationStep(clock, Animation::kBurst, 2, kBurstFrames,
                                           first.hold_until_us + 9'000, 16'000);
  EXPECT_EQ(late.hold_until_us, 1000u + 2 * 16'000);
}

}  // namespace
