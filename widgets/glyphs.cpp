// Converting a glyph rounds its eight values once, instead of at every column of every drawing.
#include "widgets/glyphs.h"

#include "platform/host/numbers/numbers.h"

namespace {

// All three arrays share GlyphIndex's index; an entry's styles and stamp count only while its
// converted flag is true.
struct {
  std::array<GlyphStyles, kFontCodes> styles{};
  std::array<CellStamp, kFontCodes> stamps{};
  std::array<bool, kFontCodes> converted{};
} glyph_cache = {};

// Changes nothing unless every mask fits.
bool ConvertGlyph(int index) {
  GlyphStyles styles{};
  for (int column = 0; column < kGlyphColumns; ++column) {
    const double rounded = RoundHalfEven(FontTable()[index][column]);
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too,
    // before the integer cast.
    if (!(rounded >= -32768 && rounded <= 32767)) return false;
    // Negative masks keep their two's-complement bits: -1536 becomes 0xFA00.
    styles[column] = static_cast<std::uint16_t>(static_cast<std::int16_t>(rounded));
  }
  glyph_cache.styles[index] = styles;
  glyph_cache.stamps[index] = StampOfColumns(styles.data(), kGlyphColumns, kGlyphHeight);
  glyph_cache.converted[index] = true;
  return true;
}

}  // namespace

bool ConvertGlyphsOf(std::string_view text) {
  for (const char code : text) {
    const int index = GlyphIndex(static_cast<unsigned char>(code));
    // Glyphs converted before a failing one stay cached.
    if (!glyph_cache.converted[index] && !ConvertGlyph(index)) return false;
  }
  return true;
}

const GlyphStyles& ConvertedStyles(int index) {
  return glyph_cache.styles[index];
}

const CellStamp& ConvertedStamp(int index) {
  return glyph_cache.stamps[index];
}

void ForgetConvertedGlyphs() {
  // Clearing the flags is enough, since ConvertGlyph rewrites styles and stamp before setting one
  // again.
  glyph_cache.converted = {};
}
