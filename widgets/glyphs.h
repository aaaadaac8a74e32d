// The font's glyphs made ready for drawing: each glyph's masks as 16-bit styles and as the pixels
// they set, converted at a glyph's first drawing and forgotten wherever the font table is written.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/draw/surface.h"
#include "widgets/font.h"

inline constexpr int kGlyphHeight = 9;

using GlyphStyles = std::array<std::uint16_t, kGlyphColumns>;

// Codes 0 to 31 have no glyph of their own; they draw as a blank. The menus store zero bytes in
// fields never written, and a blank is what such a field has to show.
inline int GlyphIndex(unsigned char code) {
  return code < kFirstFontCode ? 0 : code - kFirstFontCode;
}

// Converts every glyph of `text` not converted yet. False when one has a mask outside 16 bits:
// that glyph stays unconverted, so that drawing it fails at its own column.
bool ConvertGlyphsOf(std::string_view text);

// A converted glyph's styles and pixels, by GlyphIndex.
const GlyphStyles& ConvertedStyles(int index);
const CellStamp& ConvertedStamp(int index);

void ForgetConvertedGlyphs();
