// The animation steps the menus mark: every step of each slide-open and of the burst, in order,
// each marked only once it is wholly drawn, and nothing marked anywhere else.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display.h"
#include "tests/support/program_runner.h"

namespace {

struct Mark {
  Animation animation;
  int step;
  int steps;
};

constexpr int kSlideSteps = 211;  // the right edge from 109 to 319
constexpr int kBurstFrames = 10;
constexpr int kInnerRingColour = 34;

TEST(AnimationStepsTest, EverySlideAndBurstStepIsMarkedWhenDrawn) {
  std::vector<Mark> marks;
  int slides_not_whole = 0;
  std::vector<Screen> burst_screens;
  RunOptions options;
  options.on_animation_step = [&](Animation animation, int step, int steps) {
    marks.push_back({animation, step, steps});
    const Screen screen = CaptureScreen();
    // The description window, drawn last in a step, already has its inner ring at the new right
    // edge (inset 4), once the edge is clear of the crossed rings of the first steps.
    const int right = 108 + step;
    if (animation == Animation::kSlideOpen && right >= 115 &&
        screen.At(right - 4, 190) != kInnerRingColour)
      ++slides_not_whole;
    if (animation == Animation::kBurst) burst_screens.push_back(screen);
  };
  // Items, the empty first slot of column 2 refused, leave, Magic.
  const ProgramRun run = RunProgramOnBytes("565+25", options);
  ASSERT_EQ(run.status, 0);

  std::vector<Mark> expected;
  for (int step = 1; step <= kSlideSteps; ++step)
    expected.push_back({Animation::kSlideOpen, step, kSlideSteps});
  for (int step = 1; step <= kBurstFrames; ++step)
    expected.push_back({Animation::kBurst, step, kBurstFrames});
  for (int step = 1; step <= kSlideSteps; ++step)
    expected.push_back({Animation::kSlideOpen, step, kSlideSteps});
  ASSERT_EQ(marks.size(), expected.size());
  for (std::size_t i = 0; i < marks.size(); ++i) {
    EXPECT_EQ(marks[i].animation, expected[i].animation) << i;
    EXPECT_EQ(marks[i].step, expected[i].step) << i;
    EXPECT_EQ(marks[i].steps, expected[i].steps) << i;
  }
  EXPECT_EQ(slides_not_whole, 0);
  // Each burst frame adds glyphs over the slot at (220, 10), so no two marks show the same cells.
  for (std::size_t i = 1; i < burst_screens.size(); ++i)
    EXPECT_FALSE(SameRegion(burst_screens[i - 1], burst_screens[i], 220, 10, 283, 18)) << i;
}

}  // namespace
