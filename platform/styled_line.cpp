// Styled lines and boxes. A line is walked from its end with the smaller x, one pixel per step of
// the longer axis, and the shorter axis moves on once the exact line is a quarter pixel past it.
// Each pixel takes the next bit of the 16-bit style, bit 15 first: 1 sets it, 0 leaves it.
//
// A line with both ends beyond the same edge is skipped whole and uses up no style bits. Lines
// wholly on the surface are walked without per-pixel clipping; a line partly off it takes its
// style bits for every pixel, but writes only those on the surface.
#include <cstdlib>
#include <cstring>

#include "platform/surface.h"
#include "platform/surface_internal.h"

namespace {

constexpr unsigned kStyleBits = 16;

// Which style bit the next pixel takes; Box keeps one cursor running over its four edges. The bit
// number counts down modulo 16, which unsigned wrap-around gives with a mask.
class StyleCursor {
 public:
  explicit StyleCursor(int style) : mask_(static_cast<std::uint16_t>(style & 0xFFFF)) {}
  bool IsSolid() const { return mask_ == 0xFFFF; }
  bool Next() {
    const bool on = (mask_ >> bit_) & 1;
    bit_ = (bit_ - 1) & (kStyleBits - 1);
    return on;
  }

 private:
  std::uint16_t mask_;
  unsigned bit_ = kStyleBits - 1;
};

// A line as it is walked: from `start`, `dx` to the right and `dy` up or down by `step`.
struct LineWalk {
  PixelPoint start;
  int dx = 0;
  int dy = 0;
  int step = 1;
};

// The minor coordinate of the k-th pixel, floor((4 * minor_span * k + 3 * major_span) /
// (4 * major_span)), kept as a running remainder instead of a division per pixel.
class QuarterPixelCounter {
 public:
  QuarterPixelCounter(int major_span, int minor_span)
      : remainder_(3 * major_span), rise_(4 * minor_span), run_(4 * major_span) {
    Settle();
  }
  int value() const { return value_; }
  void Advance() {
    remainder_ += rise_;
    Settle();
  }

 private:
  // The minor span never exceeds the major one, so one step moves on at most once.
  void Settle() {
    if (remainder_ >= run_) {
      remainder_ -= run_;
      ++value_;
    }
  }
  int value_ = 0;
  int remainder_;
  int rise_;
  int run_;
};

bool BeyondOneEdge(PixelPoint a, PixelPoint b) {
  return (a.x < 0 && b.x < 0) || (a.x >= kScreenWidth && b.x >= kScreenWidth) ||
         (a.y < 0 && b.y < 0) || (a.y >= kScreenHeight && b.y >= kScreenHeight);
}

// Equal x draws from `from`.
LineWalk WalkBetween(PixelPoint from, PixelPoint to) {
  const PixelPoint start = to.x < from.x ? to : from;
  const PixelPoint end = to.x < from.x ? from : to;
  return LineWalk{start, end.x - start.x, std::abs(end.y - start.y), end.y >= start.y ? 1 : -1};
}

// The pixels and the colour of the line being walked.
struct Pen {
  std::uint8_t* pixels;
  std::uint8_t colour;
  StyleCursor& style;

  template <bool kClip>
  void Plot(int x, int y) {
    if (style.Next() && (!kClip || IsOnSurface(x, y))) pixels[y * kScreenWidth + x] = colour;
  }
};

// The style is walked in a local copy: pixel stores through a byte pointer could alias the
// caller's cursor, which would force it back to memory on every pixel.
template <bool kClip>
void PlotWalk(const LineWalk& line, std::uint8_t colour, StyleCursor& style) {
  StyleCursor walked = style;
  Pen pen{WritablePixels(), colour, walked};
  const PixelPoint s = line.start;
  if (line.dx == 0) {
    for (int k = 0; k <= line.dy; ++k) pen.Plot<kClip>(s.x, s.y + line.step * k);
  } else if (line.dy < line.dx) {
    QuarterPixelCounter minor(line.dx, line.dy);
    for (int k = 0; k <= line.dx; ++k, minor.Advance())
      pen.Plot<kClip>(s.x + k, s.y + line.step * minor.value());
  } else {
    QuarterPixelCounter minor(line.dy, line.dx);
    for (int k = 0; k <= line.dy; ++k, minor.Advance())
      pen.Plot<kClip>(s.x + minor.value(), s.y + line.step * k);
  }
  style = walked;
}

// A solid row is one block write of its on-surface part. Its y is on the surface, or both ends
// would lie beyond the same edge.
void FillRow(const LineWalk& line, std::uint8_t colour) {
  const int left = line.start.x < 0 ? 0 : line.start.x;
  const int end_x = line.start.x + line.dx;
  const int right = end_x >= kScreenWidth ? kScreenWidth - 1 : end_x;
  std::memset(WritablePixels() + line.start.y * kScreenWidth + left, colour, right - left + 1);
}

void DrawLine(PixelPoint from, PixelPoint to, std::uint8_t colour, StyleCursor& style) {
  if (BeyondOneEdge(from, to)) return;
  const LineWalk line = WalkBetween(from, to);
  // With every bit set, where the cursor stands no longer matters, so a solid row need not move it.
  if (line.dy == 0 && style.IsSolid()) {
    FillRow(line, colour);
  } else if (IsOnSurface(from.x, from.y) && IsOnSurface(to.x, to.y)) {
    PlotWalk<false>(line, colour, style);
  } else {
    PlotWalk<true>(line, colour, style);
  }
}

}  // namespace

void StyledLine(std::optional<Point> start, Point end, int colour, int style) {
  const PixelPoint from = start ? ToPixelPoint(*start) : CurrentPixelPoint();
  const PixelPoint to = ToPixelPoint(end);
  // A blank style sets no pixel; text is mostly blank glyph columns, so skipping the walk pays.
  if ((style & 0xFFFF) != 0) {
    StyleCursor cursor(style);
    DrawLine(from, to, ColourByte(colour), cursor);
  }
  FinishDrawing(to);
}

// The edges go bottom, top, right, left. Each corner lies on two edges, so with a broken style it
// is set when either edge's bit for it is 1.
void Box(std::optional<Point> corner1, Point corner2, int colour, int style) {
  const PixelPoint a = corner1 ? ToPixelPoint(*corner1) : CurrentPixelPoint();
  const PixelPoint b = ToPixelPoint(corner2);
  const std::uint8_t value = ColourByte(colour);
  StyleCursor cursor(style);
  DrawLine({a.x, b.y}, {b.x, b.y}, value, cursor);
  DrawLine({a.x, a.y}, {b.x, a.y}, value, cursor);
  DrawLine({b.x, a.y}, {b.x, b.y}, value, cursor);
  DrawLine({a.x, a.y}, {a.x, b.y}, value, cursor);
  FinishDrawing(b);
}
