// Flood fill: the region it reaches, what stops it, and the limit on pending spans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/surface.h"
#include "platform/host/lifetime/ending.h"
#include "tests/platform/draw/surface_test_support.h"
#include "tests/support/body_end.h"
#include "tests/support/reference_pictures.h"

namespace {

using surface_test::At;
using surface_test::CountOf;
using surface_test::Picture;
using surface_test::Screen;
using surface_test::SurfaceTest;

constexpr int kSolid = -1;
constexpr int kFillColourAsBorder = -1;
constexpr int kScreenPixels = kScreenWidth * kScreenHeight;

TEST_F(SurfaceTest, PointerTriangleFillsExactlyItsFivePixels) {
  const int x = 20, y = 30;
  StyledLine(At(x - 2, y), At(x + 2, y - 2), 40, kSolid);
  StyledLine(std::nullopt, At(x + 2, y + 2), 40, kSolid);
  StyledLine(std::nullopt, At(x - 2, y), 40, kSolid);
  FloodFill(At(x, y), 42, 40);
  EXPECT_EQ(Picture(x - 2, y - 2, 5, 5, {{0, '.'}, {40, '#'}, {42, 'o'}}),
            std::vector<std::string>(std::begin(kPointerPicture), std::end(kPointerPicture)));
  EXPECT_EQ(CountOf(42), 5);
  EXPECT_EQ(CurrentPoint().x, x);
  EXPECT_EQ(CurrentPoint().y, y);
}

TEST_F(SurfaceTest, FillOfAFreshSurfaceReachesEveryPixel) {
  FloodFill(At(0, 0), 33, kFillColourAsBorder);
  EXPECT_EQ(CountOf(33), kScreenPixels);
  // The same fill again starts on its own border colour and paints nothing; another colour
  // repaints everything.
  FloodFill(At(319, 199), 33, kFillColourAsBorder);
  EXPECT_EQ(CountOf(33), kScreenPixels);
  FloodFill(At(160, 100), 34, kFillColourAsBorder);
  EXPECT_EQ(CountOf(34), kScreenPixels);
}

TEST_F(SurfaceTest, FillThatPaintsNothing) {
  Box(At(10, 10), At(20, 20), 40, kSolid);
  const std::vector<std::uint8_t> before = Screen();
  const struct {
    const char* name;
    Point start;
  } starts[] = {{"on the border", At(10, 15)},
                {"left of the surface", At(-1, 15)},
                {"right of the surface", At(320, 15)},
                {"above the surface", At(15, -1)},
                {"below the surface", At(15, 200)}};
  for (const auto& start : starts) {
    SCOPED_TRACE(start.name);
    FloodFill(start.start, 42, 40);
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(CurrentPoint().x, start.start.x);
    EXPECT_EQ(CurrentPoint().y, start.start.y);
  }
}

// Pixels of any colour but the border's are repainted, also those already in the fill colour.
TEST_F(SurfaceTest, FillRepaintsEveryNonBorderColourInside) {
  Box(At(0, 0), At(6, 4), 40, kSolid);
  StyledLine(At(2, 2), At(4, 2), 7, kSolid);
  StyledLine(At(1, 1), At(1, 1), 15, kSolid);
  FloodFill(At(3, 2), 7, 40);
  EXPECT_EQ(Picture(0, 0, 8, 6, {{0, '.'}, {40, '#'}, {7, 'o'}}),
            (std::vector<std::string>{"#######.", "#ooooo#.", "#ooooo#.", "#ooooo#.", "#######.",
                                      "........"}));
}

// A border that is only diagonally closed still stops the fill: neighbours are left, right, up
// and down.
TEST_F(SurfaceTest, FillDoesNotPassDiagonally) {
  StyledLine(At(0, 5), At(5, 0), 40, kSolid);
  FloodFill(At(0, 0), 9, 40);
  EXPECT_EQ(Picture(0, 0, 7, 7, {{0, '.'}, {40, '#'}, {9, 'o'}}),
            (std::vector<std::string>{"ooooo#.", "oooo#..", "ooo#...", "oo#....", "o#.....",
                                      "#......", "......."}));
  EXPECT_EQ(CountOf(9), 15);
}

// The region runs down one side of an inner wall and back up the other.
TEST_F(SurfaceTest, FillFollowsTheRegionRoundAWall) {
  Box(At(0, 0), At(8, 6), 40, kSolid);
  StyledLine(At(4, 0), At(4, 4), 40, kSolid);
  FloodFill(At(2, 1), 42, 40);
  EXPECT_EQ(Picture(0, 0, 9, 7, {{0, '.'}, {40, '#'}, {42, 'o'}}),
            (std::vector<std::string>{"#########", "#ooo#ooo#", "#ooo#ooo#", "#ooo#ooo#",
                                      "#ooo#ooo#", "#ooooooo#", "#########"}));
}

// Two touching windows with text: filling the background in the interior colour repaints the
// rings and the text touching them, and leaves the interiors and the text inside them.
TEST_F(SurfaceTest, BackgroundFillAroundWindowsLeavesTheirInteriors) {
  const auto window = [](int x1, int y1, int x2, int y2) {
    for (int inset = 4; inset >= 0; --inset)
      Box(At(x1 + inset, y1 + inset), At(x2 - inset, y2 - inset), 38 - inset, kSolid);
    FilledBox(At(x1 + 5, y1 + 5), At(x2 - 5, y2 - 5), 33);
  };
  window(10, 10, 40, 30);
  window(41, 10, 80, 30);
  StyledLine(At(20, 18), At(20, 20), 15, kSolid);  // text well inside the first window
  StyledLine(At(45, 15), At(47, 15), 15, kSolid);  // text touching the second window's ring
  StyledLine(At(60, 20), At(61, 20), 19, kSolid);  // shadow well inside the second window
  FloodFill(At(0, 0), 33, kFillColourAsBorder);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool kept_text = (x == 20 && y >= 18 && y <= 20);
      const bool kept_shadow = (y == 20 && (x == 60 || x == 61));
      const int want = kept_text ? 15 : kept_shadow ? 19 : 33;
      ASSERT_EQ(PixelAt(x, y), want) << "at (" << x << "," << y << ")";
    }
  }
}

// Walls in every other column down to row 150: once the fill climbs to row 150 it holds one
// span for each of the 160 gaps at once.
class CombFillTest : public SurfaceTest {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    for (int x = 0; x < kScreenWidth; x += 2) StyledLine(At(x, 0), At(x, 150), 40, kSolid);
  }
  BodyEnd FillWithLimit(std::size_t spans) {
    SetFloodFillSpanLimit(spans);
    return EndOf([] { FloodFill(At(1, 199), 33, 40); });
  }
};

TEST_F(CombFillTest, OneSpanTooManyIsOutOfMemory) {
  const BodyEnd end = FillWithLimit(159);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.output, FatalReportLine("Out of memory", FailurePlace{0x0E2F, 0x03B6}));
}

TEST_F(CombFillTest, EnoughRoomFillsEveryGap) {
  const BodyEnd end = FillWithLimit(160);
  EXPECT_EQ(end.status, -1);
  EXPECT_EQ(end.output, "");
  EXPECT_EQ(CountOf(33), kScreenPixels - 160 * 151);
  EXPECT_EQ(CountOf(40), 160 * 151);
}

// The limit counts spans waiting at once, not spans ever taken: a whole-surface fill has few.
TEST_F(SurfaceTest, SmallSpanLimitHoldsAFillWithFewPendingSpans) {
  SetFloodFillSpanLimit(8);
  FloodFill(At(0, 0), 33, kFillColourAsBorder);
  EXPECT_EQ(CountOf(33), kScreenPixels);
}

TEST_F(CombFillTest, ResetRestoresTheDefaultLimit) {
  SetFloodFillSpanLimit(0);
  ResetSurface();
  ModeSet();
  for (int x = 0; x < kScreenWidth; x += 2) StyledLine(At(x, 0), At(x, 150), 40, kSolid);
  FloodFill(At(1, 199), 33, 40);
  EXPECT_EQ(CountOf(33), kScreenPixels - 160 * 151);
}

}  // namespace
