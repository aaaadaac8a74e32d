// The bevelled frame. The rings go from the inside out and the interior last, so that in the
// narrow first frames of a slide-open, where the inner rings' corners cross, the interior paints
// over whatever crossed rings it overlaps.
#include "widgets/frame.h"

#include "platform/draw/surface.h"
#include "widgets/colours.h"

namespace {

constexpr int kRingCount = 5;

}  // namespace

void DrawFrame(double x1, double y1, double x2, double y2) {
  for (int inset = kRingCount - 1; inset >= 0; --inset) {
    Box(RoundedPoint(x1 + inset, y1 + inset), RoundedPoint(x2 - inset, y2 - inset),
        kOuterRingColour - inset, kSolidStyle);
  }
  FilledBox(RoundedPoint(x1 + kRingCount, y1 + kRingCount),
            RoundedPoint(x2 - kRingCount, y2 - kRingCount), kBackgroundColour);
}
