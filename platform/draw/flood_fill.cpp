// The 4-connected fill. A span is a whole run of non-border pixels in one row; each is found once,
// marked in a bitmap so it is never queued twice, held pending first in, first out, and painted as
// one block write when its turn comes. The bitmap is needed because the fill colour may differ
// from the border, so painted pixels still look like pixels to fill.
//
// Most fills are the pointer's 5 x 5 triangle, so the bitmap is never cleared whole: every span
// queued stays listed, and the next fill clears just those marks before it starts. Clearing at the
// start rather than the end also covers a fill that ended in "Out of memory" half-way.
#include <cstring>
#include <new>
#include <vector>

#include "platform/draw/surface.h"
#include "platform/draw/surface_internal.h"
#include "platform/host/lifetime/ending.h"

namespace {

constexpr FailurePlace kFillOutOfMemory{0x0E2F, 0x03B6};

struct Span {
  int left = 0;
  int right = 0;
  int y = 0;
};

struct {
  // Every span queued by the last fill, in order; those from `next` on are still pending.
  std::vector<Span> queued;
  std::size_t next = 0;
  std::uint8_t found[kPixelCount] = {};  // 1 for every pixel of a span in `queued`
} fill = {};

std::uint8_t* RowOf(std::uint8_t* pixels, int y) {
  return pixels + y * kScreenWidth;
}

// The run of non-border pixels through (x, y), which must not be a border pixel.
Span SpanThrough(int x, int y, std::uint8_t border) {
  const std::uint8_t* row = RowOf(WritablePixels(), y);
  int left = x;
  while (left > 0 && row[left - 1] != border) --left;
  const void* stop = std::memchr(row + x, border, kScreenWidth - x);
  const int right =
      stop ? static_cast<int>(static_cast<const std::uint8_t*>(stop) - row) - 1 : kScreenWidth - 1;
  return Span{left, right, y};
}

void Queue(const Span& span) {
  if (fill.queued.size() - fill.next >= FloodFillSpanLimit())
    FatalReport("Out of memory", kFillOutOfMemory);
#if __cpp_exceptions
  try {
    fill.queued.push_back(span);
  } catch (const std::bad_alloc&) {
    FatalReport("Out of memory", kFillOutOfMemory);
  }
#else
  fill.queued.push_back(span);  // without exceptions (the page) a failed allocation stops at once
#endif
  std::memset(RowOf(fill.found, span.y) + span.left, 1, span.right - span.left + 1);
}

// Queues every span of row `y` that touches `painted` from above or below and is not yet queued.
void QueueSpansTouching(const Span& painted, int y, std::uint8_t border) {
  if (y < 0 || y >= kScreenHeight) return;
  const std::uint8_t* pixels = RowOf(WritablePixels(), y);
  const std::uint8_t* found = RowOf(fill.found, y);
  for (int x = painted.left; x <= painted.right;) {
    const void* unfound = std::memchr(found + x, 0, painted.right - x + 1);
    if (unfound == nullptr) return;
    x = static_cast<int>(static_cast<const std::uint8_t*>(unfound) - found);
    if (pixels[x] == border) {
      ++x;
      continue;
    }
    const Span span = SpanThrough(x, y, border);
    Queue(span);
    x = span.right + 1;
  }
}

// The marks of the last fill go, and its list with them; the list keeps its room for the next.
void ClearLastFill() {
  for (const Span& span : fill.queued)
    std::memset(RowOf(fill.found, span.y) + span.left, 0, span.right - span.left + 1);
  fill.queued.clear();
  fill.next = 0;
}

void FillFrom(PixelPoint seed, std::uint8_t colour, std::uint8_t border) {
  ClearLastFill();
  Queue(SpanThrough(seed.x, seed.y, border));
  while (fill.next < fill.queued.size()) {
    const Span span = fill.queued[fill.next++];
    std::memset(RowOf(WritablePixels(), span.y) + span.left, colour, span.right - span.left + 1);
    QueueSpansTouching(span, span.y - 1, border);
    QueueSpansTouching(span, span.y + 1, border);
  }
}

}  // namespace

void FloodFill(Point start, int colour, int border) {
  const PixelPoint seed = ToPixelPoint(start);
  const std::uint8_t paint = ColourByte(colour);
  const std::uint8_t edge = border == -1 ? paint : ColourByte(border);
  if (IsOnSurface(seed.x, seed.y) && WritablePixels()[seed.y * kScreenWidth + seed.x] != edge) {
    FillFrom(seed, paint, edge);
  }
  FinishDrawing(seed);
}
