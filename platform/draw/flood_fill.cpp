// The 4-connected fill. A span is a whole run of non-border pixels in one row; each is found once,
// marked in a bitmap so it is never queued twice, held pending first in, first out, and painted as
// one block write when its turn comes. The bitmap is needed because the fill colour may differ
// from the border, so painted pixels still look like pixels to fill.
#include <cstring>
#include <deque>
#include <new>

#include "platform/draw/surface.h"
#include "platform/draw/surface_internal.h"
#include "platform/host/ending.h"

namespace {

constexpr FailurePlace kFillOutOfMemory{0x0E2F, 0x03B6};

struct Span {
  int left = 0;
  int right = 0;
  int y = 0;
};

struct {
  std::deque<Span> pending;
  std::uint8_t found[kPixelCount] = {};  // 1 for every pixel of a span already queued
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
  if (fill.pending.size() >= FloodFillSpanLimit()) FatalReport("Out of memory", kFillOutOfMemory);
  try {
    fill.pending.push_back(span);
  } catch (const std::bad_alloc&) {
    FatalReport("Out of memory", kFillOutOfMemory);
  }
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

void FillFrom(PixelPoint seed, std::uint8_t colour, std::uint8_t border) {
  fill.pending.clear();
  std::memset(fill.found, 0, sizeof fill.found);
  Queue(SpanThrough(seed.x, seed.y, border));
  while (!fill.pending.empty()) {
    const Span span = fill.pending.front();
    fill.pending.pop_front();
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
