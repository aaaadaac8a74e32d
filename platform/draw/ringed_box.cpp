// Solid rings around a filled interior, as the window frames are drawn. Drawn box by box, every
// ring's sides would be one store per row; where the rings cannot cross, each pixel belongs to
// exactly one ring or to the interior, so the result is written row by row instead, every row
// once, the rows between the top and bottom rings all alike.
//
// A slide-open widens the same windows by a pixel at a time with nothing else drawn over them in
// between. A pixel more than `rings` columns left of a box's right edge has the colour it would
// have in any wider box with the same left, top and bottom edges, so the last few boxes drawn are
// cached, and on a hit (a cached box at those edges, no wider, in the same colours, still
// untouched) only the columns from its right-hand rings on are written. An entry is valid while
// the surface's generation is the one it holds: any other drawing moves the generation on, which
// invalidates every entry at once.
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "platform/draw/surface.h"
#include "platform/draw/surface_internal.h"

namespace {

constexpr int kCachedRings = 8;
constexpr int kCachedBoxes = 4;  // the most windows a list slides open at once, and one more

// A cache entry: a box drawn row by row, and the generation the surface had right after it.
struct CachedBox {
  Point a;
  Point b;
  int rings = -1;
  int fill = 0;
  std::array<int, kCachedRings> ring_colours{};
  std::uint64_t generation = 0;

  bool Looks(const int* colours, int ring_count, int fill_colour) const {
    return rings == ring_count && fill == fill_colour &&
           std::equal(colours, colours + ring_count, ring_colours.begin());
  }
  bool Overlaps(Point c, Point d) const {
    return a.x <= d.x && c.x <= b.x && a.y <= d.y && c.y <= b.y;
  }
};

// Needs no reset: an entry counts only while the surface's generation is the one it holds, and
// the generation never goes back.
struct {
  std::array<CachedBox, kCachedBoxes> entries{};
} box_cache = {};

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

// `count` bytes, one to two words of them, as the first word and the last (overlapping between).
template <typename Word>
inline void CopyByEnds(std::uint8_t* to, const std::uint8_t* from, int count) {
  constexpr int kSize = sizeof(Word);
  Word head;
  Word tail;
  std::memcpy(&head, from, kSize);
  std::memcpy(&tail, from + count - kSize, kSize);
  std::memcpy(to, &head, kSize);
  std::memcpy(to + count - kSize, &tail, kSize);
}

// `count` bytes, as a few word stores when they are few: most runs here are a handful of pixels.
inline void CopyRun(std::uint8_t* to, const std::uint8_t* from, int count) {
  if (count >= 16) {
    std::memcpy(to, from, static_cast<std::size_t>(count));
  } else if (count >= 8) {
    CopyByEnds<std::uint64_t>(to, from, count);
  } else if (count >= 4) {
    CopyByEnds<std::uint32_t>(to, from, count);
  } else {
    for (int i = 0; i < count; ++i) to[i] = from[i];
  }
}

// A pixel's colour is that of ring m, m being its distance from the nearest edge, or the fill's
// when m is `rings` or more. Row `depth` (its distance from the top or bottom edge) below
// `rings` is its ring's colour between the rings outside it. Only columns `from_x` to b.x are
// written.
void RowByRow(Point a, Point b, const int* ring_colours, int rings, int fill, int from_x) {
  const int width = b.x - a.x + 1;
  const int skip = from_x - a.x;
  std::uint8_t row[kScreenWidth];
  std::uint8_t* const pixels = WritablePixels();
  const auto write_row = [&](int y) {
    CopyRun(pixels + y * kScreenWidth + from_x, row + skip, width - skip);
  };
  // Only the part from `skip` on is written, so only that part of each row is made.
  const auto set = [&](int from, int end, int colour) {
    if (from < skip) from = skip;
    if (from < end)
      std::memset(row + from, ColourByte(colour), static_cast<std::size_t>(end - from));
  };
  for (int depth = 0; depth < rings; ++depth) {
    set(depth, width - depth, ring_colours[depth]);
    write_row(a.y + depth);
    write_row(b.y - depth);
  }
  set(rings, width - rings, fill);
  for (int y = a.y + rings; y <= b.y - rings; ++y) write_row(y);
}

// The cache hit: the box drawn last at the same left, top and bottom edges, no wider, in the same
// colours and untouched since; null on a miss.
CachedBox* FindNarrowerBox(Point a, Point b, const int* ring_colours, int rings, int fill) {
  for (CachedBox& box : box_cache.entries) {
    if (box.generation == SurfaceGeneration() && box.a.x == a.x && box.a.y == a.y &&
        box.b.y == b.y && box.b.x <= b.x && box.Looks(ring_colours, rings, fill))
      return &box;
  }
  return nullptr;
}

// After box (a, b) was drawn as generation `drawn`: the entries it left untouched stay valid, and
// it replaces the one it widened, or else an invalid one (or else the first).
void CacheBox(const CachedBox* widened, Point a, Point b, const int* ring_colours, int rings,
              int fill, std::uint64_t before, std::uint64_t drawn) {
  CachedBox* entry = nullptr;
  for (CachedBox& box : box_cache.entries) {
    if (&box == widened) {
      entry = &box;
    } else if (box.generation == before && !box.Overlaps(a, b)) {
      box.generation = drawn;
    }
  }
  for (CachedBox& box : box_cache.entries)
    if (entry == nullptr && box.generation != drawn) entry = &box;
  if (entry == nullptr) entry = &box_cache.entries.front();
  if (rings > kCachedRings) {
    entry->generation = 0;
    return;
  }
  *entry = CachedBox{a, b, rings, fill, {}, drawn};
  std::copy(ring_colours, ring_colours + rings, entry->ring_colours.begin());
}

}  // namespace

void RingedBox(Point corner1, Point corner2, const int* ring_colours, int rings, int fill) {
  const bool apart = corner2.x - corner1.x >= 2 * rings && corner2.y - corner1.y >= 2 * rings;
  if (rings < 0 || !apart || !IsOnSurface(corner1.x, corner1.y) ||
      !IsOnSurface(corner2.x, corner2.y)) {
    BoxByBox(corner1, corner2, ring_colours, rings, fill);
    return;
  }
  CachedBox* const narrower = FindNarrowerBox(corner1, corner2, ring_colours, rings, fill);
  const int from_x = narrower != nullptr ? narrower->b.x - rings + 1 : corner1.x;
  RowByRow(corner1, corner2, ring_colours, rings, fill, from_x);
  const std::uint64_t before = SurfaceGeneration();
  FinishDrawing(PixelPoint{corner2.x - rings, corner2.y - rings});
  // Whoever hears of the change might draw; then no entry can be trusted.
  if (SurfaceGeneration() != before + 1) {
    box_cache = {};
    return;
  }
  CacheBox(narrower, corner1, corner2, ring_colours, rings, fill, before, before + 1);
}
