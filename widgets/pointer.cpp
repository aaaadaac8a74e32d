// The left-pointing triangle: an outline of three lines, each starting where the last one ended,
// filled from its centre up to the outline.
#include "widgets/pointer.h"

#include <optional>

#include "platform/draw/surface.h"
#include "widgets/colours.h"

namespace {

constexpr int kHalfSize = 2;  // the pointer covers the 5 x 5 square around its centre

}  // namespace

void DrawPointer(int x, int y, int flag) {
  if (flag != kShowPointer) {
    FilledBox(Point{x - kHalfSize, y - kHalfSize}, Point{x + kHalfSize, y + kHalfSize},
              kBackgroundColour);
    return;
  }
  const Point tip{x - kHalfSize, y};
  StyledLine(tip, Point{x + kHalfSize, y - kHalfSize}, kPointerOutlineColour, kSolidStyle);
  StyledLine(std::nullopt, Point{x + kHalfSize, y + kHalfSize}, kPointerOutlineColour, kSolidStyle);
  StyledLine(std::nullopt, tip, kPointerOutlineColour, kSolidStyle);
  FloodFill(Point{x, y}, kPointerFillColour, kPointerOutlineColour);
}

// The offsets are even, so rounding the centre first gives every point as rounding each would;
// a centre that does not round into 16 bits puts a point of either drawing outside them.
void DrawPointer(double x, double y, int flag) {
  const Point centre = RoundedPoint(x, y);
  DrawPointer(centre.x, centre.y, flag);
}
