// Outlined and filled boxes: corners in any order, the style running round the edges, clipping,
// and the crossed rings of a window frame at its narrowest.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/draw/surface.h"
#include "tests/platform/draw/surface_test_support.h"

namespace {

using surface_test::At;
using surface_test::InkedPixels;
using surface_test::Picture;
using surface_test::Pixel;
using surface_test::Screen;
using surface_test::SurfaceTest;

// As a 16-bit line style, -1 has every bit set, so no pixel of an edge is skipped.
constexpr int kSolid = -1;

// The corners come right-top first, yet the outline must span x 105 to 107. At three pixels wide,
// column 106 is the only one left open between the edges. The expected pixels are built row by row
// because the vectors compare in order.
TEST_F(SurfaceTest, BoxOutlinesTheRectangleBetweenItsCorners) {
  Box(At(107, 4), At(105, 175), 38, kSolid);
  std::vector<Pixel> want;
  for (int y = 4; y <= 175; ++y) {
    for (int x = 105; x <= 107; ++x) {
      if (y == 4 || y == 175 || x != 106) want.push_back({x, y});
    }
  }
  EXPECT_EQ(InkedPixels(), want);
  // The current point ends on the second corner as it was passed, which here is the bottom left
  // one.
  EXPECT_EQ(CurrentPoint().x, 105);
  EXPECT_EQ(CurrentPoint().y, 175);
}

TEST_F(SurfaceTest, BoxCornerOrderDoesNotMatter) {
  Box(At(3, 2), At(9, 6), 15, kSolid);
  const std::vector<std::uint8_t> ordered = Screen();
  const std::pair<Point, Point> orders[] = {
      {At(9, 6), At(3, 2)}, {At(9, 2), At(3, 6)}, {At(3, 6), At(9, 2)}};
  for (const auto& [first, second] : orders) {
    // Without a fresh surface the first box's outline would still be there, and the comparison
    // would hold even if this box drew nothing.
    ResetSurface();
    ModeSet();
    Box(first, second, 15, kSolid);
    EXPECT_EQ(Screen(), ordered) << first.x << "," << first.y << " to " << second.x << ","
                                 << second.y;
  }
}

TEST_F(SurfaceTest, DegenerateBoxesAreAColumnARowOrAPoint) {
  Box(At(2, 1), At(2, 4), 15, kSolid);
  Box(At(8, 3), At(5, 3), 15, kSolid);
  Box(At(12, 0), At(12, 0), 15, kSolid);
  EXPECT_EQ(Picture(0, 0, 13, 5, {{0, '.'}, {15, '#'}}), (std::vector<std::string>{
                                                             "............#",
                                                             "..#..........",
                                                             "..#..........",
                                                             "..#..####....",
                                                             "..#..........",
                                                         }));
}

// Bottom (4 pixels, bits 15-12), top (4, bits 11-8), right (3, bits 7-5), left (3, bits 4-2).
// A corner a later edge skips keeps the earlier edge's pixel.
TEST_F(SurfaceTest, BoxStyleRunsOnFromEdgeToEdge) {
  // 0x0F0C splits into 0000 for the bottom, 1111 for the top, 000 for the right and 011 for the
  // left. The left edge therefore skips (0,0), which the top has already inked, and draws (0,1)
  // and (0,2).
  Box(At(0, 0), At(3, 2), 15, 0x0F0C);
  EXPECT_EQ(Picture(0, 0, 4, 3, {{0, '.'}, {15, '#'}}),
            (std::vector<std::string>{"####", "#...", "#..."}));
}

// Twenty pixels of five-pixel edges: bit 15 falls on the bottom edge's first pixel and, after
// wrapping, on the left edge's second.
TEST_F(SurfaceTest, BoxStyleWrapsAcrossEdges) {
  // -32768 sets bit 15 alone, so of the twenty pixels only numbers 0 and 16 are drawn. Five each
  // go to the bottom, top and right, which makes number 16 the left edge's second, (0,1).
  Box(At(0, 0), At(4, 4), 15, -32768);
  EXPECT_EQ(InkedPixels(), (std::vector<Pixel>{{0, 1}, {0, 4}}));
}

TEST_F(SurfaceTest, BoxWithoutFirstCornerStartsAtTheCurrentPoint) {
  // A one-pixel line serves to put the current point at (10,10); the box then has to paint over
  // its colour 7.
  StyledLine(At(10, 10), At(10, 10), 7, kSolid);
  Box(std::nullopt, At(12, 12), 15, kSolid);
  EXPECT_EQ(Picture(10, 10, 3, 3, {{0, '.'}, {15, '#'}}),
            (std::vector<std::string>{"###", "#.#", "###"}));
}

TEST_F(SurfaceTest, BoxPartlyOffTheSurfaceKeepsItsVisibleEdges) {
  // Only the right edge, x 2, and the bottom edge, y 1, cross the surface. Clamping the corners to
  // 0 instead would wrongly ink (0,0) and (1,0).
  Box(At(-3, -3), At(2, 1), 15, kSolid);
  EXPECT_EQ(Picture(0, 0, 4, 3, {{0, '.'}, {15, '#'}}),
            (std::vector<std::string>{"..#.", "###.", "...."}));
}

TEST_F(SurfaceTest, FilledBoxCoversBothBoundsInAnyCornerOrder) {
  FilledBox(At(5, 3), At(2, 1), 9);
  EXPECT_EQ(Picture(0, 0, 7, 5, {{0, '.'}, {9, '#'}}),
            (std::vector<std::string>{".......", "..####.", "..####.", "..####.", "......."}));
  EXPECT_EQ(CurrentPoint().x, 2);
  EXPECT_EQ(CurrentPoint().y, 1);
}

TEST_F(SurfaceTest, FilledBoxIsClippedToTheSurface) {
  FilledBox(At(-5, -5), At(2, 1), 9);
  FilledBox(At(318, 198), At(400, 300), 9);
  // This box lies wholly off the surface and paints nothing, but the current point still moves to
  // its second corner, unclipped.
  FilledBox(At(-10, 50), At(-1, 60), 9);
  std::vector<Pixel> want = {{0, 0}, {1, 0},     {2, 0},     {0, 1},     {1, 1},
                             {2, 1}, {318, 198}, {319, 198}, {318, 199}, {319, 199}};
  EXPECT_EQ(InkedPixels(), want);
  EXPECT_EQ(CurrentPoint().x, -1);
  EXPECT_EQ(CurrentPoint().y, 60);
}

TEST_F(SurfaceTest, FilledBoxOverTheWholeSurface) {
  FilledBox(At(319, 199), At(0, 0), 33);
  EXPECT_EQ(surface_test::CountOf(33), kScreenWidth * kScreenHeight);
  // The omitted corner is the (0,0) where the previous fill ended, so this covers the surface only
  // if that fill left the current point there.
  FilledBox(std::nullopt, At(319, 199), 34);
  EXPECT_EQ(surface_test::CountOf(34), kScreenWidth * kScreenHeight);
}

// A window frame only 7 pixels wide: its inner rings have crossed corners, and the interior,
// drawn last, covers them.
TEST_F(SurfaceTest, CrossedFrameRingsAtTheNarrowestFrame) {
  const int x1 = 103, y1 = 0, x2 = 109, y2 = 179;
  // Innermost first, so wider rings overwrite crossed ones: inset 4 runs from x 107 back to 105,
  // inset 3 is the single column 106, and inset 2 then repaints 105 and 107.
  for (int inset = 4; inset >= 0; --inset)
    Box(At(x1 + inset, y1 + inset), At(x2 - inset, y2 - inset), 38 - inset, kSolid);
  // These corners are crossed too, x 108 and 104, so the fill covers the five columns between the
  // outer ring's sides.
  FilledBox(At(x1 + 5, y1 + 5), At(x2 - 5, y2 - 5), 33);
  const std::map<int, char> legend = {{33, '.'}, {34, '4'}, {35, '5'}, {36, '6'},
                                      {37, '7'}, {38, '8'}, {0, ' '}};
  EXPECT_EQ(Picture(x1, 0, 7, 1, legend)[0], "8888888");
  EXPECT_EQ(Picture(x1, 179, 7, 1, legend)[0], "8888888");
  // Row 4 lies just above the interior, so the rings still show; colour 34 is gone because insets
  // 3 and 2 painted over it.
  EXPECT_EQ(Picture(x1, 4, 7, 1, legend)[0], "8765678");
  const std::vector<std::string> middle = Picture(x1, 5, 7, 170, legend);
  for (int row = 0; row < 170; ++row) EXPECT_EQ(middle[row], "8.....8") << "y " << 5 + row;
}

}  // namespace
