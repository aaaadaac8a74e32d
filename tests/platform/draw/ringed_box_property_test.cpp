// RingedBox beside its plain definition, over random sequences: each ring a solid Box, from the
// innermost out, then the interior a FilledBox. The sequences widen boxes at the same edges (as a
// slide-open does, which the box cache serves), change their colours and rings, overlap them and
// draw over them in between, so that every hit, miss and invalidation of the cache meets the
// plain drawing's result: every pixel and the current point after every step.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "platform/draw/surface.h"
#include "tests/support/headless_screen.h"

namespace {

struct Step {
  enum Kind { kRingedBox, kOtherDrawing } kind;
  Point a;
  Point b;
  std::vector<int> ring_colours;
  int fill;
};

void PlainRingedBox(Point a, Point b, const std::vector<int>& ring_colours, int fill) {
  const int rings = static_cast<int>(ring_colours.size());
  for (int k = rings - 1; k >= 0; --k)
    Box(Point{a.x + k, a.y + k}, Point{b.x - k, b.y - k}, ring_colours[k], -1);
  FilledBox(Point{a.x + rings, a.y + rings}, Point{b.x - rings, b.y - rings}, fill);
}

// A few left, top and bottom edges, so that boxes meet the cached ones at the same edges, and
// rings up to past what the cache holds.
std::vector<Step> RandomSequence(std::mt19937& random) {
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  std::vector<Step> steps;
  const int count = pick(1, 24);
  Point a{pick(-4, 200), pick(-4, 150)};
  int right = a.x + pick(0, 20);
  int bottom = a.y + pick(0, 50);
  std::vector<int> colours(static_cast<std::size_t>(pick(0, 10)));
  for (int& colour : colours) colour = pick(1, 3);
  int fill = pick(1, 3);
  for (int i = 0; i < count; ++i) {
    switch (pick(0, 9)) {
      case 0:  // somewhere else
        a = Point{pick(-4, 300), pick(-4, 190)};
        right = a.x + pick(0, 40);
        bottom = a.y + pick(0, 60);
        break;
      case 1:  // other colours or rings
        colours.resize(static_cast<std::size_t>(pick(0, 10)));
        for (int& colour : colours) colour = pick(1, 3);
        fill = pick(1, 3);
        break;
      case 2:  // drawn over
        steps.push_back({Step::kOtherDrawing,
                         Point{pick(0, 319), pick(0, 199)},
                         Point{pick(0, 319), pick(0, 199)},
                         {},
                         pick(0, 3)});
        continue;
      case 3:  // narrower
        right -= pick(1, 6);
        break;
      default:  // wider, as a slide-open goes
        right += pick(1, 3);
    }
    steps.push_back({Step::kRingedBox, a, Point{right, bottom}, colours, fill});
  }
  return steps;
}

struct Frame {
  std::vector<std::uint8_t> pixels;
  Point current;
};

Frame FrameNow() {
  return {
      std::vector<std::uint8_t>(SurfacePixels(), SurfacePixels() + kScreenWidth * kScreenHeight),
      CurrentPoint()};
}

std::vector<Frame> FramesOf(const std::vector<Step>& steps, bool plain) {
  FilledBox(Point{0, 0}, Point{kScreenWidth - 1, kScreenHeight - 1}, 0);
  std::vector<Frame> frames;
  for (const Step& step : steps) {
    if (step.kind == Step::kOtherDrawing) {
      FilledBox(step.a, step.b, step.fill);
    } else if (plain) {
      PlainRingedBox(step.a, step.b, step.ring_colours, step.fill);
    } else {
      RingedBox(step.a, step.b, step.ring_colours.data(),
                static_cast<int>(step.ring_colours.size()), step.fill);
    }
    frames.push_back(FrameNow());
  }
  return frames;
}

using RingedBoxPropertyTest = HeadlessScreenTest;

TEST_F(RingedBoxPropertyTest, EveryStepLeavesWhatThePlainBoxesLeave) {
  std::mt19937 random(20270102);
  for (int sequence = 0; sequence < 3000; ++sequence) {
    const std::vector<Step> steps = RandomSequence(random);
    const std::vector<Frame> plain = FramesOf(steps, true);
    const std::vector<Frame> drawn = FramesOf(steps, false);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const bool same = plain[i].pixels == drawn[i].pixels &&
                        plain[i].current.x == drawn[i].current.x &&
                        plain[i].current.y == drawn[i].current.y;
      ASSERT_TRUE(same) << "sequence " << sequence << ", step " << i << " of " << steps.size()
                        << ": box (" << steps[i].a.x << "," << steps[i].a.y << ")-(" << steps[i].b.x
                        << "," << steps[i].b.y << "), " << steps[i].ring_colours.size() << " rings";
    }
  }
}

}  // namespace
