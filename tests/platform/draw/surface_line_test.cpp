// Styled lines: which pixels, in which order the style bits fall on them, clipping, rounding and
// the current point.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/draw/surface.h"
#include "platform/host/host_reset.h"
#include "tests/platform/draw/surface_test_support.h"
#include "tests/support/body_end.h"

namespace {

using surface_test::At;
using surface_test::InkedPixels;
using surface_test::Picture;
using surface_test::Pixel;
using surface_test::SurfaceTest;

// Draws styled lines on a headless surface and compares the inked pixels, and the current point
// left behind, with expected values. A style is read from bit 15 down, one bit per pixel, and
// starts over after bit 0; clipped pixels use up bits too. Later tests check a run of columns
// against the same picture built from single lines, then the rounding of coordinates and the
// failure for those outside 16 bits. The value -1 has all 16 low bits set, so it inks every pixel.
constexpr int kSolid = -1;

// Both ends are included: Column(5, 5, 13) gives nine pixels, one for each of the style bits 15 to
// 7. A bottom above the top gives an empty list.
std::vector<Pixel> Column(int x, int top, int bottom) {
  std::vector<Pixel> pixels;
  for (int y = top; y <= bottom; ++y) pixels.push_back({x, y});
  return pixels;
}

// Runs left to right within one row, the order InkedPixels scans in, so a result can be compared
// without sorting.
std::vector<Pixel> Row(int y, int left, int right) {
  std::vector<Pixel> pixels;
  for (int x = left; x <= right; ++x) pixels.push_back({x, y});
  return pixels;
}

// The pixels may be listed in any order, because LinePixels sorts a copy before comparing. The
// `to` point doubles as the expected current point.
struct LineCase {
  const char* name;
  Point from;
  Point to;
  int style;
  std::vector<Pixel> pixels;
};

// A line drawn on its own, colour 15 on the cleared surface.
const LineCase kLineCases[] = {
    {"vertical, bit 15 only", At(5, 5), At(5, 13), -32768, {{5, 5}}},
    {"vertical, bits 15 to 7", At(5, 5), At(5, 13), -128, Column(5, 5, 13)},
    {"equal x is drawn from the start", At(3, 9), At(3, 1), -32768, {{3, 9}}},
    {"shallow", At(1, 0), At(5, 2), kSolid, {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
    {"shallow, given right to left",
     At(5, 2),
     At(1, 0),
     kSolid,
     {{1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
    {"shallow, rising", At(0, 5), At(4, 3), kSolid, {{0, 5}, {1, 4}, {2, 4}, {3, 3}, {4, 3}}},
    {"steep", At(0, 0), At(2, 5), kSolid, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
    {"steep, given right to left",
     At(2, 5),
     At(0, 0),
     kSolid,
     {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
    {"steep, rising", At(0, 5), At(2, 0), kSolid, {{2, 0}, {2, 1}, {1, 2}, {1, 3}, {1, 4}, {0, 5}}},
    {"diagonal", At(0, 0), At(3, 3), kSolid, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    {"zero length", At(7, 7), At(7, 7), kSolid, {{7, 7}}},
    {"solid row, given right to left", At(10, 7), At(3, 7), kSolid, Row(7, 3, 10)},
    {"style wraps after bit 0", At(0, 0), At(19, 0), 0x8001, {{0, 0}, {15, 0}, {16, 0}}},
    {"style counts by its low 16 bits", At(0, 0), At(3, 0), 0x18000, {{0, 0}}},
    {"partly off the left: off pixels use up style bits", At(-2, 5), At(2, 5), 0xA000, {{0, 5}}},
    {"partly off the bottom", At(7, 195), At(7, 205), kSolid, Column(7, 195, 199)},
    {"partly off the right, solid row", At(317, 3), At(330, 3), kSolid, Row(3, 317, 319)},
    {"widest coordinates, clipped", At(0, -32768), At(1, 32767), kSolid, Column(1, 0, 199)},
    {"beyond the right edge", At(330, 10), At(330, 18), kSolid, {}},
    {"beyond the left edge", At(-3, 5), At(-1, 50), kSolid, {}},
    {"beyond the top edge", At(10, -1), At(60, -9), kSolid, {}},
    {"beyond the bottom edge", At(10, 200), At(12, 250), kSolid, {}},
};

TEST_F(SurfaceTest, LinePixels) {
  for (const LineCase& line : kLineCases) {
    SCOPED_TRACE(line.name);
    // Without a fresh surface for each case, ink from the cases before would turn up in
    // InkedPixels.
    ResetSurface();
    ModeSet();
    StyledLine(line.from, line.to, 15, line.style);
    std::vector<Pixel> want = line.pixels;
    // InkedPixels goes row by row, so y has to be compared first. Pixel's own ordering starts with
    // x and would put (0,5) before (2,0) in the steep rising case.
    std::sort(want.begin(), want.end(),
              [](Pixel a, Pixel b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
    EXPECT_EQ(InkedPixels(), want);
    // The current point is the end as given, even if it was clipped away or the ends came in
    // reverse: a line from (5,2) to (1,0) leaves it at (1,0).
    EXPECT_EQ(CurrentPoint().x, line.to.x);
    EXPECT_EQ(CurrentPoint().y, line.to.y);
  }
}

TEST_F(SurfaceTest, ZeroStyleBitsLeaveWhatIsThere) {
  FilledBox(At(0, 0), At(7, 0), 7);
  // 0xAA00 has bits 15, 13, 11 and 9 set, so x 0, 2, 4 and 6 turn to 15 while the odd positions
  // keep the 7 laid down before.
  StyledLine(At(0, 0), At(7, 0), 15, 0xAA00);
  EXPECT_EQ(Picture(0, 0, 8, 1, {{7, '.'}, {15, '#'}}), std::vector<std::string>{"#.#.#.#."});
}

// Each call reads the style from bit 15 again, also when it starts at the current point.
TEST_F(SurfaceTest, EveryLineStartsAtBit15) {
  StyledLine(At(0, 0), At(0, 2), 15, -32768);
  StyledLine(At(1, 0), At(1, 2), 15, -32768);
  // Starts at (1,2), where the line before ended and left no ink because its bit 13 is zero. Ink
  // there shows that bit 15 was used again.
  StyledLine(std::nullopt, At(1, 4), 15, -32768);
  EXPECT_EQ(InkedPixels(), (std::vector<Pixel>{{0, 0}, {1, 0}, {1, 2}}));
}

TEST_F(SurfaceTest, LineWithoutStartBeginsAtTheCurrentPoint) {
  // Relies on the fixture having left the current point at the centre, (160,100). The start itself
  // is drawn, hence three pixels.
  StyledLine(std::nullopt, At(162, 100), 15, kSolid);
  EXPECT_EQ(InkedPixels(), Row(100, 160, 162));
}

TEST_F(SurfaceTest, ColourCountsByItsLow8Bits) {
  // 298 is 0x12A, whose low byte is 42; the -1 below has a low byte of 255.
  StyledLine(At(0, 0), At(0, 0), 256 + 42, kSolid);
  StyledLine(At(1, 0), At(1, 0), -1, kSolid);
  EXPECT_EQ(PixelAt(0, 0), 42);
  EXPECT_EQ(PixelAt(1, 0), 255);
}

// StyledColumns stands for a run of StyledLine calls: the same pixels and the same current point,
// on the surface, partly off it and beyond it, with and without a shadow, and past 16 rows.
TEST_F(SurfaceTest, StyledColumnsDrawWhatTheirLinesDraw) {
  // Over nine rows these give all rows, none, the first and last, rows 1, 3, 5 and 7, and all
  // again. With 21 rows, row 16 reads bit 15 once more.
  const std::uint16_t styles[] = {0xFF80, 0x0000, 0x8080, 0x5500, 0xFFFF};
  const struct {
    const char* name;
    Point top_left;
    int height;
    int shadow;
  } cases[] = {
      {"on the surface, shadowed", {20, 30}, 9, 19},   {"no shadow", {20, 30}, 9, -1},
      {"taller than 16 rows", {0, 0}, 21, 19},         {"partly off the right", {317, 10}, 9, 19},
      {"shadow just off the bottom", {5, 190}, 9, 19}, {"partly off the top", {40, -4}, 9, 19},
      {"beyond the left edge", {-20, 10}, 9, 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSurface();
    ModeSet();
    // A background other than 0 reveals a zero style bit that writes something instead of leaving
    // the pixel alone.
    FilledBox(At(0, 0), At(kScreenWidth - 1, kScreenHeight - 1), 33);
    // The order decides what covers what: each shadow lies one pixel right and down, under the
    // next column, which is drawn later. In the first case the shadow at x 21 stays visible in
    // full, since the column there has style 0x0000.
    for (int i = 0; i < 5; ++i) {
      const int x = c.top_left.x + i;
      const int y = c.top_left.y;
      if (c.shadow != -1)
        StyledLine(At(x + 1, y + 1), At(x + 1, y + c.height), c.shadow, styles[i]);
      StyledLine(At(x, y), At(x, y + c.height - 1), 15, styles[i]);
    }
    // Both results are taken before the background is painted again; Screen returns a copy, so the
    // repaint does not alter it.
    const std::vector<std::uint8_t> lines = surface_test::Screen();
    const Point lines_end = CurrentPoint();

    FilledBox(At(0, 0), At(kScreenWidth - 1, kScreenHeight - 1), 33);
    StyledColumns(c.top_left, c.height, 15, c.shadow, styles, 5);
    EXPECT_EQ(surface_test::Screen(), lines);
    EXPECT_EQ(CurrentPoint().x, lines_end.x);
    EXPECT_EQ(CurrentPoint().y, lines_end.y);
  }
}

// Coordinates that arrive as numbers become whole pixels by rounding half to even.
TEST_F(SurfaceTest, RoundedPointRoundsHalfToEven) {
  const struct {
    // -32768.5 is a tie that goes to the even -32768 and so stays within 16 bits.
    double given;
    int pixel;
  } cases[] = {{2.5, 2},    {3.5, 4},       {-0.5, 0},        {-1.5, -2},
               {1.4999, 1}, {0.5000001, 1}, {32767.4, 32767}, {-32768.5, -32768}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const Point rounded = RoundedPoint(c.given, c.given);
    EXPECT_EQ(rounded.x, c.pixel);
    EXPECT_EQ(rounded.y, c.pixel);
  }
}

TEST_F(SurfaceTest, CoordinateBeyond16BitsIsOverflow) {
  // The range applies to the rounded value: 32767.5 becomes 32768 and fails, whereas 32767.4
  // passes in the test above.
  const struct {
    const char* name;
    std::function<void()> call;
  } cases[] = {
      {"rounded up past 32767", [] { RoundedPoint(32767.5, 0); }},
      {"below -32768", [] { RoundedPoint(0, -32769); }},
      {"line end", [] { StyledLine(At(0, 0), At(32768, 0), 15, kSolid); }},
      {"line start", [] { StyledLine(At(0, -32769), At(0, 0), 15, kSolid); }},
      {"box corner", [] { Box(At(0, 0), At(5, 40000), 15, kSolid); }},
      {"filled box corner", [] { FilledBox(At(-40000, 0), At(5, 5), 15); }},
      {"fill start", [] { FloodFill(At(32768, 0), 15, -1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BodyEnd end = EndOf(c.call);
    EXPECT_EQ(end.status, 1);
    EXPECT_NE(end.output.find("Overflow"), std::string::npos) << end.output;
    // The failure has to come before the first pixel is written, even where the other corner or
    // end lies on the surface.
    EXPECT_TRUE(InkedPixels().empty());
    ResetHost();  // the next case's failure reports afresh
  }
}

}  // namespace
