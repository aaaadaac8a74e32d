// The font table, its loading and text drawing. Each glyph column is one vertical styled line
// whose style is the column's mask, so ink replaces what is beneath and 0 bits stay transparent.
#include "widgets/font.h"

#include <cmath>
#include <string>

#include "platform/file_input.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "widgets/font_fields.h"

FontValues FontTable{};

namespace {

constexpr int kGlyphHeight = 9;

// Codes 0 to 31 have no glyph of their own; they draw as a blank. The menus store zero bytes in
// fields never written, and a blank is what such a field has to show.
int GlyphIndex(unsigned char code) {
  return code < kFirstFontCode ? 0 : code - kFirstFontCode;
}

void DrawGlyphColumn(int x, int y, int colour, int shadow, std::int16_t mask) {
  // The shadow goes first, so the next column's ink covers the shadow this one casts on it.
  if (shadow != -1) {
    StyledLine(Point{double(x + 1), double(y + 1)}, Point{double(x + 1), double(y + kGlyphHeight)},
               shadow, mask);
  }
  StyledLine(Point{double(x), double(y)}, Point{double(x), double(y + kGlyphHeight - 1)}, colour,
             mask);
}

}  // namespace

void LoadFont() {
  OpenInputFile(kFontFileName);
  ParseFontSource({ReadInputBlock, CloseInputFiles}, FontTable);
  CloseInputFiles();
}

void DrawText(double x, double y, int colour, int shadow, std::string_view text) {
  const int left = static_cast<int>(RoundHalfEven(x));
  const int top = static_cast<int>(RoundHalfEven(y));
  for (std::size_t position = 0; position < text.size(); ++position) {
    const auto& columns = FontTable[GlyphIndex(static_cast<unsigned char>(text[position]))];
    const int cell_left = left + kGlyphColumns * static_cast<int>(position);
    // Converted at each drawing: a mask out of 16-bit range fails when its character is drawn.
    for (int column = 0; column < kGlyphColumns; ++column)
      DrawGlyphColumn(cell_left + column, top, colour, shadow, ToInt16(columns[column]));
  }
}

void ResetFont() {
  FontTable = FontValues{};
}
