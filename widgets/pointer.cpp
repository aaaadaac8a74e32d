// The left-pointing triangle: an outline of three lines, each starting where the last one ended,
// filled from its centre up to the outline.
#include "widgets/pointer.h"

#include <optional>

#include "platform/draw/surface.h"
#include "widgets/colours.h"

namespace {

constexpr int kHalfSize = 2;  // the pointer covers the 5 x 5 square around its centre

}  // namespace

void DrawPointer(double x, double y, int flag) {
  if (flag != kShowPointer) {
    FilledBox(RoundedPoint(x - kHalfSize, y - kHalfSize),
              RoundedPoint(x + kHalfSize, y + kHalfSize), kBackgroundColour);
    return;
  }
  StyledLine(RoundedPoint(x - kHalfSize, y), RoundedPoint(x + kHalfSize, y - kHalfSize),
             kPointerOutlineColour, kSolidStyle);
  StyledLine(std::nullopt, RoundedPoint(x + kHalfSize, y + kHalfSize), kPointerOutlineColour,
             kSolidStyle);
  StyledLine(std::nullopt, RoundedPoint(x - kHalfSize, y), kPointerOutlineColour, kSolidStyle);
  FloodFill(RoundedPoint(x, y), kPointerFillColour, kPointerOutlineColour);
}
