// The 320 x 200 surface of palette indices and the drawing operations on it.
// Every drawing the program does goes through these few operations, so their exact pixels are the
// look.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/host/numbers/numbers.h"

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kPaletteSize = 256;

// A point in whole pixels. Every operation checks that both coordinates fit in 16 bits: outside
// them it is the failure "Overflow", as for any number converted to a 16-bit integer.
struct Point {
  int x = 0;
  int y = 0;
};

// The point for coordinates that arrive as numbers (the widgets take them so): each rounded to the
// nearest whole number, halves to the even one; outside 16 bits it is the failure "Overflow".
// Whole numbers, all the program passes, take the short way inline: the frames of a slide-open
// pass thousands of points.
inline Point RoundedPoint(double x, double y) {
  const auto coordinate = [](double value) {
    if (value >= -32768.0 && value <= 32767.0) {
      const int whole = static_cast<int>(value);
      if (whole == value) return whole;
    }
    return int{ToInt16(value)};
  };
  return Point{coordinate(x), coordinate(y)};  // x first: a braced list is evaluated in order
}

// One palette entry, each channel 6 bits (0 to 63).
struct Rgb6 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

using Palette = std::array<Rgb6, kPaletteSize>;

// The standard VGA default 256-colour palette.
const Palette& DefaultVgaPalette();

// Selects the display through the current backend: all pixels 0, the default palette, the whole
// surface as clip rectangle, current point (160, 100). Ends the program with "Illegal function
// call" when the backend cannot give a display.
void ModeSet();

// The operations that take a first point may be given std::nullopt instead: they then start at
// the current point. (Two overloads rather than one std::optional parameter: an optional point is
// built in memory and read back at every call, which the slide-open's frames feel.)

// A line from `start` to `end`; `style` is a 16-bit mask read from bit 15, -1 for solid. The
// colour counts by its low 8 bits.
void StyledLine(Point start, Point end, int colour, int style);
void StyledLine(std::nullopt_t, Point end, int colour, int style);

// The styled lines of a row of glyph columns, for text: `count` vertical lines side by side from
// `top_left` rightwards, each `height` (at least 1) pixels drawn top-down in `colour` with its own
// style from `styles`; when `shadow` is not -1, each is preceded by the same line in `shadow` one
// pixel right and one down. The pixels, their order, the failures and the current point are those
// of the StyledLine calls this stands for; the display hears of the change once.
void StyledColumns(Point top_left, int height, int colour, int shadow, const std::uint16_t* styles,
                   int count);

// The set pixels of a cell of styled columns (a glyph), as offsets row * kScreenWidth + column from
// the cell's top-left corner.
inline constexpr int kStampMostColumns = 8;
inline constexpr int kStampMostRows = 16;
struct CellStamp {
  std::uint8_t count = 0;
  std::int8_t first_column = 0;  // the leftmost and rightmost columns holding a pixel (count > 0)
  std::int8_t last_column = 0;
  std::array<std::uint16_t, kStampMostColumns * kStampMostRows> offsets{};
};

// The stamp of `columns` (at most kStampMostColumns) columns `height` (at most 16) pixels high,
// each styled as StyledColumns styles them.
CellStamp StampOfColumns(const std::uint16_t* styles, int columns, int height);

// A picture given by its set pixels, for text: offsets row * kScreenWidth + column from its
// top-left corner, taken column by column (the rows of a column in any order), with the leftmost
// and the rightmost column that hold one.
struct PixelStamp {
  const std::uint16_t* offsets = nullptr;
  int count = 0;
  int first_column = 0;
  int last_column = 0;
};

// The picture at `top_left`: the same pixels, current point and single notice to the display as
// StyledColumns of the `width` columns, `height` high, it was made from. Only for a block of at
// least a pixel that the caller has found, shadow included, within 16 bits, where no line of it
// could fail (a text tests its line before anything else). A stamp whose pixels do not lie,
// shadow included, wholly on the surface draws nothing and returns false.
bool StampPixels(Point top_left, int width, int height, const PixelStamp& stamp, int colour,
                 int shadow);

// The outline of the rectangle between two corners, in any order, the style running on from edge
// to edge.
void Box(Point corner1, Point corner2, int colour, int style);
void Box(std::nullopt_t, Point corner2, int colour, int style);

// Every pixel between two corners, in any order, both bounds included, clipped to the surface.
void FilledBox(Point corner1, Point corner2, int colour);
void FilledBox(std::nullopt_t, Point corner2, int colour);

// Solid rings around a filled interior: ring k (0 the outermost) is the Box between corner1 moved
// k pixels in and corner2 moved k pixels in, in ring_colours[k]; the rings are drawn from the
// innermost out, then the FilledBox between the corners moved `rings` pixels in, in `fill`. The
// pixels, the failures and the current point are those of the boxes this stands for.
void RingedBox(Point corner1, Point corner2, const int* ring_colours, int rings, int fill);

// A 4-connected fill from `start` up to `border` (-1: the fill colour), in spans taken first in,
// first out. Ends the program with "Out of memory" when the pending spans cannot be held.
void FloodFill(Point start, int colour, int border);

// Read access for backends, tools and tests.
const std::uint8_t* SurfacePixels();  // kScreenWidth * kScreenHeight bytes, row by row
std::uint8_t PixelAt(int x, int y);
const Palette& CurrentPalette();
Point CurrentPoint();

// Bumped by every operation that may have written a pixel, so a backend can tell when to present.
std::uint64_t SurfaceGeneration();

// The most pending spans FloodFill may hold before it reports "Out of memory"; tests lower it.
void SetFloodFillSpanLimit(std::size_t spans);

// Back to the state before ModeSet: all pixels and the palette 0, current point (0, 0), the
// default span limit.
void ResetSurface();
