// Styled lines and boxes. A line is walked from its end with the smaller x, one pixel per step of
// the longer axis, and the shorter axis moves on once the exact line is a quarter pixel past it.
// Each pixel takes the next bit of the 16-bit style, bit 15 first: 1 sets it, 0 leaves it.
//
// A line with both ends beyond the same edge is skipped whole and uses up no style bits. Lines
// wholly on the surface are walked without per-pixel clipping; a line partly off it takes its
// style bits for every pixel, but writes only those on the surface.
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/draw/surface.h"
#include "platform/draw/surface_internal.h"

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
  FillPixels(WritablePixels() + line.start.y * kScreenWidth + left, colour, right - left + 1);
}

// A solid column, the frames' sides: one store per row of its on-surface part. Its x is on the
// surface, or both ends would lie beyond the same edge.
void FillColumn(const LineWalk& line, std::uint8_t colour) {
  const int end_y = line.start.y + line.step * line.dy;
  const int low = line.start.y < end_y ? line.start.y : end_y;
  const int high = line.start.y < end_y ? end_y : line.start.y;
  const int top = low < 0 ? 0 : low;
  const int bottom = high >= kScreenHeight ? kScreenHeight - 1 : high;
  std::uint8_t* pixel = WritablePixels() + top * kScreenWidth + line.start.x;
#pragma GCC unroll 4
  for (int y = top; y <= bottom; ++y, pixel += kScreenWidth) *pixel = colour;
}

void DrawLine(PixelPoint from, PixelPoint to, std::uint8_t colour, StyleCursor& style) {
  if (BeyondOneEdge(from, to)) return;
  const LineWalk line = WalkBetween(from, to);
  // With every bit set, where the cursor stands no longer matters, so a solid row or column need
  // not move it.
  if (line.dy == 0 && style.IsSolid()) {
    FillRow(line, colour);
  } else if (line.dx == 0 && style.IsSolid()) {
    FillColumn(line, colour);
  } else if (IsOnSurface(from.x, from.y) && IsOnSurface(to.x, to.y)) {
    PlotWalk<false>(line, colour, style);
  } else {
    PlotWalk<true>(line, colour, style);
  }
}

// A vertical line drawn top-down from `top`: row k takes style bit 15 - k mod 16. Only the set bits
// are visited, so a sparse glyph column costs its ink, not its height.
void PlotColumn(std::uint8_t* top, int height, std::uint8_t colour, std::uint16_t style) {
  for (int first_row = 0; first_row < height; first_row += kStyleBits) {
    const int rows = height - first_row < int{kStyleBits} ? height - first_row : int{kStyleBits};
    // Bit 15 stands at the top: the rows past the line's end are cut off below bit 16 - rows.
    unsigned bits = style & (0xFFFFu << (kStyleBits - rows)) & 0xFFFFu;
    std::uint8_t* block = top + first_row * kScreenWidth;
    while (bits != 0) {
      const int bit = std::countr_zero(bits);
      block[(kStyleBits - 1 - bit) * kScreenWidth] = colour;
      bits &= bits - 1;
    }
  }
}

// The columns' block, shadow included: wholly on the surface (no line needs clipping), or at least
// within 16 bits (no line fails).
struct ColumnsBlock {
  int left;
  int top;
  int right;
  int bottom;
  bool OnSurface() const { return IsOnSurface(left, top) && IsOnSurface(right, bottom); }
  bool FitsIn16Bits() const {
    return ::FitsIn16Bits(left) && ::FitsIn16Bits(top) && ::FitsIn16Bits(right) &&
           ::FitsIn16Bits(bottom);
  }
};

ColumnsBlock BlockOf(Point top_left, int height, int count, bool shadowed) {
  const long long extra = shadowed ? 1 : 0;
  const auto clamped = [](long long value) {
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
  };
  return ColumnsBlock{top_left.x, top_left.y, clamped(top_left.x + (count - 1LL) + extra),
                      clamped(top_left.y + (height - 1LL) + extra)};
}

// The vertical line from (x, top) down `height` pixels, partly off the surface: every row takes
// its style bit, only the rows on the surface are written.
void PlotClippedColumn(int x, int top, int height, std::uint8_t colour, std::uint16_t style) {
  if (x < 0 || x >= kScreenWidth) return;
  const int first = top < 0 ? -top : 0;
  const int last = top + height > kScreenHeight ? kScreenHeight - 1 - top : height - 1;
  std::uint8_t* const pixels = WritablePixels() + x;
  for (int row = first; row <= last; ++row) {
    if ((style >> (kStyleBits - 1 - (row & (kStyleBits - 1)))) & 1)
      pixels[(top + row) * kScreenWidth] = colour;
  }
}

}  // namespace

// A column whose style is 0 sets no pixel and, within 16 bits, cannot fail: of its lines only the
// current point they leave matters, and the last column's is set at the end.
void StyledColumns(Point top_left, int height, int colour, int shadow, const std::uint16_t* styles,
                   int count) {
  if (count <= 0) return;
  const bool shadowed = shadow != -1;
  const ColumnsBlock block = BlockOf(top_left, height, count, shadowed);
  const std::uint8_t ink = ColourByte(colour);
  const std::uint8_t shade = ColourByte(shadow);
  if (block.OnSurface()) {
    std::uint8_t* const top = WritablePixels() + top_left.y * kScreenWidth + top_left.x;
    for (int i = 0; i < count; ++i) {
      if (styles[i] == 0) continue;
      if (shadowed) PlotColumn(top + kScreenWidth + i + 1, height, shade, styles[i]);
      PlotColumn(top + i, height, ink, styles[i]);
    }
  } else if (block.FitsIn16Bits()) {
    for (int i = 0; i < count; ++i) {
      if (styles[i] == 0) continue;
      const int x = top_left.x + i;
      if (shadowed) PlotClippedColumn(x + 1, top_left.y + 1, height, shade, styles[i]);
      PlotClippedColumn(x, top_left.y, height, ink, styles[i]);
    }
  } else {
    // The 16-bit checks are the lines' own, taken one line at a time.
    for (int i = 0; i < count; ++i) {
      const int x = top_left.x + i;
      const int y = top_left.y;
      if (shadowed) StyledLine(Point{x + 1, y + 1}, Point{x + 1, y + height}, shadow, styles[i]);
      StyledLine(Point{x, y}, Point{x, y + height - 1}, colour, styles[i]);
    }
    return;
  }
  FinishDrawing(PixelPoint{block.right - (shadowed ? 1 : 0), block.bottom - (shadowed ? 1 : 0)});
}

namespace {

void LineFrom(PixelPoint from, Point end, int colour, int style) {
  const PixelPoint to = ToPixelPoint(end);
  // A blank style sets no pixel, so the walk is skipped.
  if ((style & 0xFFFF) != 0) {
    StyleCursor cursor(style);
    DrawLine(from, to, ColourByte(colour), cursor);
  }
  FinishDrawing(to);
}

// The edges go bottom, top, right, left. Each corner lies on two edges, so with a broken style it
// is set when either edge's bit for it is 1.
void BoxFrom(PixelPoint a, Point corner2, int colour, int style) {
  const PixelPoint b = ToPixelPoint(corner2);
  const std::uint8_t value = ColourByte(colour);
  StyleCursor cursor(style);
  DrawLine({a.x, b.y}, {b.x, b.y}, value, cursor);
  DrawLine({a.x, a.y}, {b.x, a.y}, value, cursor);
  DrawLine({b.x, a.y}, {b.x, b.y}, value, cursor);
  DrawLine({a.x, a.y}, {a.x, b.y}, value, cursor);
  FinishDrawing(b);
}

}  // namespace

void StyledLine(Point start, Point end, int colour, int style) {
  LineFrom(ToPixelPoint(start), end, colour, style);
}

void StyledLine(std::nullopt_t, Point end, int colour, int style) {
  LineFrom(CurrentPixelPoint(), end, colour, style);
}

void Box(Point corner1, Point corner2, int colour, int style) {
  BoxFrom(ToPixelPoint(corner1), corner2, colour, style);
}

void Box(std::nullopt_t, Point corner2, int colour, int style) {
  BoxFrom(CurrentPixelPoint(), corner2, colour, style);
}
