// Solid rings around a filled interior, as the window frames are drawn. Drawn box by box, every
// ring's sides would be one store per row; where the rings cannot cross, each pixel belongs to
// exactly one ring or to the interior, so the result is written row by row instead, every row
// once, the rows between the top and bottom rings all alike.
#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/draw/surface.h"
#include "platform/draw/surface_internal.h"

namespace {

// A coordinate moved inwards; one beyond int's range stays beyond 16 bits, so it still fails.
int Moved(int value, int by) {
  const long long moved = static_cast<long long>(value) + by;
  return static_cast<int>(std::clamp<long long>(moved, INT_MIN, INT_MAX));
}

// The boxes one by one: for rings that cross, a rectangle partly off the surface or beyond 16 bits.
void BoxByBox(Point a, Point b, const int* ring_colours, int rings, int fill) {
  for (int k = rings - 1; k >= 0; --k) {
    Box(Point{Moved(a.x, k), Moved(a.y, k)}, Point{Moved(b.x, -k), Moved(b.y, -k)}, ring_colours[k],
        -1);
  }
  FilledBox(Point{Moved(a.x, rings), Moved(a.y, rings)},
            Point{Moved(b.x, -rings), Moved(b.y, -rings)}, fill);
}

// A pixel's colour is that of ring m, m being its distance from the nearest edge, or the fill's
// when m is `rings` or more. Row `depth` (its distance from the top or bottom edge) below
// `rings` is its ring's colour between the rings outside it.
void RowByRow(Point a, Point b, const int* ring_colours, int rings, int fill) {
  const int width = b.x - a.x + 1;
  std::uint8_t row[kScreenWidth];
  std::uint8_t* const pixels = WritablePixels();
  const auto write_row = [&](int y) {
    std::memcpy(pixels + y * kScreenWidth + a.x, row, static_cast<std::size_t>(width));
  };
  for (int depth = 0; depth < rings; ++depth) {
    std::memset(row + depth, ColourByte(ring_colours[depth]),
                static_cast<std::size_t>(width - 2 * depth));
    row[depth] = row[width - 1 - depth] = ColourByte(ring_colours[depth]);
    write_row(a.y + depth);
    write_row(b.y - depth);
  }
  std::memset(row + rings, ColourByte(fill), static_cast<std::size_t>(width - 2 * rings));
  for (int y = a.y + rings; y <= b.y - rings; ++y) write_row(y);
}

}  // namespace

void RingedBox(Point corner1, Point corner2, const int* ring_colours, int rings, int fill) {
  const bool apart = corner2.x - corner1.x >= 2 * rings && corner2.y - corner1.y >= 2 * rings;
  if (rings < 0 || !apart || !IsOnSurface(corner1.x, corner1.y) ||
      !IsOnSurface(corner2.x, corner2.y)) {
    BoxByBox(corner1, corner2, ring_colours, rings, fill);
    return;
  }
  RowByRow(corner1, corner2, ring_colours, rings, fill);
  FinishDrawing(PixelPoint{corner2.x - rings, corner2.y - rings});
}
