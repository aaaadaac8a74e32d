// The left-pointing triangle: an outline of three lines, each starting where the last one ended,
// filled from its centre up to the outline.
#include "widgets/pointer.h"

#include <optional>

#include "platform/surface.h"
#include "widgets/colours.h"

namespace {

constexpr int kHalfSize = 2;  // the pointer covers the 5 x 5 square around its centre

}  // namespace

void DrawPointer(double x, double y, int flag) {
  if (flag != kShowPointer) {
    FilledBox(Point{x - kHalfSize, y - kHalfSize}, Point{x + kHalfSize, y + kHalfSize},
              kBackgroundColour);
    return;
  }
  StyledLine(Point{x - kHalfSize, y}, Point{x + kHalfSize, y - kHalfSize}, kPointerOutlineColour,
             kSolidStyle);
  StyledLine(std::nullopt, Point{x + kHalfSize, y + kHalfSize}, kPointerOutlineColour, kSolidStyle);
  StyledLine(std::nullopt, Point{x - kHalfSize, y}, kPointerOutlineColour, kSolidStyle);
  FloodFill(Point{x, y}, kPointerFillColour, kPointerOutlineColour);
}
