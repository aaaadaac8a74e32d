// The font table, its loading and text drawing. Each glyph column is one vertical styled line
// whose style is the column's mask, so ink replaces what is beneath and 0 bits stay transparent.
//
// Text is most of what the menus draw, so a glyph's masks are converted to 16-bit styles once and
// kept; a text whose glyphs are all converted goes to the surface as one row of styled columns.
// The cache is cleared wherever the table is written (LoadFont, ResetFont, FontTableWritten), so a
// drawing never has to compare a glyph with the table.
#include "widgets/font.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/surface.h"
#include "platform/host/data_folders.h"
#include "platform/host/file_input.h"
#include "platform/host/numbers.h"
#include "widgets/font_fields.h"

FontValues FontTable{};

namespace {

constexpr int kGlyphHeight = 9;
// The most glyphs taken to the surface in one row of columns; a longer text goes in several rows
// end to end, which are the same lines in the same order.
constexpr std::size_t kGlyphsPerRow = 64;

// Each glyph's masks as 16-bit styles and the pixels they set, for the glyphs whose masks are known
// to fit.
struct {
  std::array<std::array<std::uint16_t, kGlyphColumns>, kFontCodes> styles{};
  std::array<CellStamp, kFontCodes> stamps{};
  std::array<bool, kFontCodes> converted{};
} glyph_cache = {};

// Where the font comes from. With neither set, only the current directory is looked in.
struct {
  std::string named_file;
  bool search = false;
  std::vector<std::string> folders;
  std::string program;
} font_file = {};

// Codes 0 to 31 have no glyph of their own; they draw as a blank. The menus store zero bytes in
// fields never written, and a blank is what such a field has to show.
int GlyphIndex(unsigned char code) {
  return code < kFirstFontCode ? 0 : code - kFirstFontCode;
}

// Converts the glyph's masks unless one of them is outside 16 bits; that glyph stays unconverted,
// so that drawing it fails at its own column. Converting changes nothing else.
bool ConvertGlyph(int index) {
  std::array<std::uint16_t, kGlyphColumns> styles{};
  for (int column = 0; column < kGlyphColumns; ++column) {
    const double rounded = RoundHalfEven(FontTable[index][column]);
    if (!(rounded >= -32768 && rounded <= 32767)) return false;
    styles[column] = static_cast<std::uint16_t>(static_cast<std::int16_t>(rounded));
  }
  glyph_cache.styles[index] = styles;
  glyph_cache.stamps[index] = StampOfColumns(styles.data(), kGlyphColumns, kGlyphHeight);
  glyph_cache.converted[index] = true;
  return true;
}

bool ConvertGlyphsOf(std::string_view text) {
  for (const char code : text) {
    const int index = GlyphIndex(static_cast<unsigned char>(code));
    if (!glyph_cache.converted[index] && !ConvertGlyph(index)) return false;
  }
  return true;
}

// Whether every line of the text has its coordinates within 16 bits; otherwise a line fails, even
// a blank one, and the text is drawn column by column to fail at that line.
bool TextFitsIn16Bits(Point origin, std::size_t length) {
  const long long right = origin.x + kGlyphColumns * static_cast<long long>(length);  // shadow
  const long long bottom = origin.y + kGlyphHeight;
  return origin.x >= -32768 && right <= 32767 && origin.y >= -32768 && bottom <= 32767;
}

// Every column drawn, blank or not, its mask converted as it is drawn: a mask outside 16 bits
// fails with "Overflow" after the columns before it and before its own column and shadow.
void DrawTextColumnByColumn(Point origin, int colour, int shadow, std::string_view text) {
  for (std::size_t position = 0; position < text.size(); ++position) {
    const auto& values = FontTable[GlyphIndex(static_cast<unsigned char>(text[position]))];
    const int cell_left = origin.x + kGlyphColumns * static_cast<int>(position);
    for (int column = 0; column < kGlyphColumns; ++column) {
      const auto style = static_cast<std::uint16_t>(ToInt16(values[column]));
      StyledColumns(Point{cell_left + column, origin.y}, kGlyphHeight, colour, shadow, &style, 1);
    }
  }
}

// The glyphs' converted pixels side by side, kGlyphsPerRow glyphs at a time; a row not wholly on
// the surface goes as styled columns, which clip.
void DrawConvertedText(Point origin, int colour, int shadow, std::string_view text) {
  for (std::size_t first = 0; first < text.size(); first += kGlyphsPerRow) {
    const std::size_t glyphs = std::min(kGlyphsPerRow, text.size() - first);
    const std::string_view part = text.substr(first, glyphs);
    const Point left{origin.x + kGlyphColumns * static_cast<int>(first), origin.y};
    std::array<const CellStamp*, kGlyphsPerRow> stamps;
    for (std::size_t i = 0; i < glyphs; ++i)
      stamps[i] = &glyph_cache.stamps[GlyphIndex(static_cast<unsigned char>(part[i]))];
    if (StampCells(left, kGlyphColumns, kGlyphHeight, stamps.data(), static_cast<int>(glyphs),
                   colour, shadow))
      continue;
    std::array<std::uint16_t, kGlyphsPerRow * kGlyphColumns> columns;
    for (std::size_t i = 0; i < glyphs; ++i) {
      const auto& styles = glyph_cache.styles[GlyphIndex(static_cast<unsigned char>(part[i]))];
      std::copy(styles.begin(), styles.end(), columns.begin() + i * kGlyphColumns);
    }
    StyledColumns(left, kGlyphHeight, colour, shadow, columns.data(),
                  static_cast<int>(glyphs) * kGlyphColumns);
  }
}

std::string JoinedPlaces(const std::vector<std::string>& places) {
  std::string text;
  for (const std::string& place : places) text += (text.empty() ? "" : ", ") + place;
  return text;
}

}  // namespace

void UseFontFile(std::string path) {
  font_file.named_file = std::move(path);
}

void SearchFontBeyondCurrentDirectory(std::vector<std::string> folders, std::string program) {
  font_file.search = true;
  font_file.folders = std::move(folders);
  font_file.program = std::move(program);
}

std::string FontFileToRead(std::vector<std::string>* searched) {
  searched->clear();
  if (!font_file.named_file.empty()) return font_file.named_file;
  if (!font_file.search || PathIsThere(kFontFileName)) return kFontFileName;
  for (const std::string& folder : font_file.folders)
    if (PathIsThere(folder + kFontFileName)) return folder + kFontFileName;
  searched->push_back(CurrentFolderName());
  searched->insert(searched->end(), font_file.folders.begin(), font_file.folders.end());
  return kFontFileName;
}

// The report of a missing font stays the one line on standard output; where it was looked for
// goes to standard error, so that a person can tell where to put it.
void LoadFont() {
  std::vector<std::string> searched;
  const std::string path = FontFileToRead(&searched);
  if (!searched.empty()) {
    std::fprintf(stderr, "%s: %s not found in %s\n", font_file.program.c_str(), kFontFileName,
                 JoinedPlaces(searched).c_str());
    std::fflush(stderr);
  }
  OpenInputFile(path.c_str());
  FontTableWritten();
  ParseFontSource({ReadInputBlock, CloseInputFiles}, FontTable);
  CloseInputFiles();
}

void DrawText(int x, int y, int colour, int shadow, std::string_view text) {
  const Point origin{x, y};
  if (text.empty()) return;
  if (TextFitsIn16Bits(origin, text.size()) && ConvertGlyphsOf(text)) {
    DrawConvertedText(origin, colour, shadow, text);
  } else {
    DrawTextColumnByColumn(origin, colour, shadow, text);
  }
}

// A position outside int's range is outside 16 bits as well: it fails here as the text's first
// line would, with nothing drawn.
void DrawText(double x, double y, int colour, int shadow, std::string_view text) {
  if (text.empty()) return;
  const auto whole = [](double value) {
    const double rounded = RoundHalfEven(value);
    return rounded >= -2147483648.0 && rounded <= 2147483647.0 ? static_cast<int>(rounded)
                                                               : int{ToInt16(rounded)};
  };
  const int left = whole(x);
  DrawText(left, whole(y), colour, shadow, text);
}

void FontTableWritten() {
  glyph_cache = {};
}

void ResetFont() {
  FontTable = FontValues{};
  glyph_cache = {};
  font_file = {};
}
