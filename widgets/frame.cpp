// The bevelled frame. The rings go from the inside out and the interior last, so that in the
// narrow first frames of a slide-open, where the inner rings' corners cross, the interior paints
// over whatever crossed rings it overlaps.
#include "widgets/frame.h"

#include "platform/draw/surface.h"
#include "widgets/colours.h"

namespace {

constexpr int kRingCount = 5;
// Outermost first.
constexpr int kRingColours[kRingCount] = {kOuterRingColour, kOuterRingColour - 1,
                                          kOuterRingColour - 2, kOuterRingColour - 3,
                                          kInnerRingColour};
static_assert(kOuterRingColour - (kRingCount - 1) == kInnerRingColour);

}  // namespace

void DrawFrame(int x1, int y1, int x2, int y2) {
  RingedBox(Point{x1, y1}, Point{x2, y2}, kRingColours, kRingCount, kBackgroundColour);
}

// Each ring's corners are rounded on their own: a fraction plus an odd inset can round the other
// way from the corner itself.
void DrawFrame(double x1, double y1, double x2, double y2) {
  for (int inset = kRingCount - 1; inset >= 0; --inset) {
    Box(RoundedPoint(x1 + inset, y1 + inset), RoundedPoint(x2 - inset, y2 - inset),
        kRingColours[inset], kSolidStyle);
  }
  FilledBox(RoundedPoint(x1 + kRingCount, y1 + kRingCount),
            RoundedPoint(x2 - kRingCount, y2 - kRingCount), kBackgroundColour);
}
