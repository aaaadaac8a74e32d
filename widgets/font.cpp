// The font table, its loading and text drawing. Each glyph column is one vertical styled line
// whose style is the column's mask, so ink replaces what is beneath and 0 bits stay transparent.
//
// Text is most of what the menus draw and most of its columns are blank, so a glyph's masks are
// converted once, on its first drawing, and a blank glyph is passed over without drawing anything;
// the current point still ends where the last column's line leaves it.
#include "widgets/font.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/surface.h"
#include "platform/host/data_folders.h"
#include "platform/host/file_input.h"
#include "platform/host/numbers.h"
#include "platform/host/user_messages.h"
#include "widgets/font_fields.h"

FontValues FontTable{};

namespace {

constexpr int kGlyphHeight = 9;
constexpr std::uint16_t kBlankStyle = 0;

// A glyph's masks as 16-bit styles, with the values they were converted from: a FontTable row
// that no longer holds those values (only tests rewrite the table) is converted afresh.
struct ConvertedGlyph {
  std::array<float, kGlyphColumns> values{};
  std::array<std::uint16_t, kGlyphColumns> styles{};
  bool converted = false;
  bool inked = false;  // some column has a bit set
};

struct {
  std::array<ConvertedGlyph, kFontCodes> glyphs{};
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

// The glyph's styles, or null when they are still to be converted from the table's values.
const ConvertedGlyph* ConvertedOrNull(int index) {
  const ConvertedGlyph& glyph = glyph_cache.glyphs[index];
  if (!glyph.converted) return nullptr;
  const bool same =
      std::memcmp(glyph.values.data(), FontTable[index].data(), sizeof glyph.values) == 0;
  return same ? &glyph : nullptr;
}

// The lines of one glyph column: the mask converted at this drawing, so a mask outside 16 bits
// fails with "Overflow" before its column (and its shadow) is drawn.
std::uint16_t DrawColumnConverting(float value, Point top, int colour, int shadow) {
  const auto style = static_cast<std::uint16_t>(ToInt16(value));
  StyledColumns(top, kGlyphHeight, colour, shadow, &style, 1);
  return style;
}

// A glyph's first drawing goes column by column, as every drawing did before its masks were known
// to fit. Blank glyphs before it were passed over, so the current point is first put where the
// previous column's line ends: a failure in column 0 leaves it there.
void DrawConvertingGlyph(int index, Point cell, int colour, int shadow, bool first_in_text) {
  if (!first_in_text)
    StyledColumns(Point{cell.x - 1, cell.y}, kGlyphHeight, colour, shadow, &kBlankStyle, 1);
  ConvertedGlyph& glyph = glyph_cache.glyphs[index];
  glyph.converted = false;
  glyph.values = FontTable[index];
  glyph.inked = false;
  for (int column = 0; column < kGlyphColumns; ++column) {
    const Point top{cell.x + column, cell.y};
    glyph.styles[column] = DrawColumnConverting(glyph.values[column], top, colour, shadow);
    glyph.inked = glyph.inked || glyph.styles[column] != 0;
  }
  glyph.converted = true;
}

// Whether every line of the text has its coordinates within 16 bits; only such a text may pass
// over its blank columns, since a coordinate outside fails even for a blank one.
bool TextFitsIn16Bits(Point origin, std::size_t length) {
  const long long right = origin.x + kGlyphColumns * static_cast<long long>(length);  // shadow
  const long long bottom = origin.y + kGlyphHeight;
  return origin.x >= -32768 && right <= 32767 && origin.y >= -32768 && bottom <= 32767;
}

// Every column drawn, blank or not, its mask converted each time.
void DrawTextColumnByColumn(Point origin, int colour, int shadow, std::string_view text) {
  for (std::size_t position = 0; position < text.size(); ++position) {
    const auto& values = FontTable[GlyphIndex(static_cast<unsigned char>(text[position]))];
    const int cell_left = origin.x + kGlyphColumns * static_cast<int>(position);
    for (int column = 0; column < kGlyphColumns; ++column)
      DrawColumnConverting(values[column], Point{cell_left + column, origin.y}, colour, shadow);
  }
}

std::string AbsoluteName(const std::string& path) {
  return path.starts_with('/') ? path : CurrentFolderName() + path;
}

std::string JoinedPlaces(const std::vector<std::string>& places) {
  std::string text;
  for (const std::string& place : places) text += (text.empty() ? "" : ", ") + place;
  return text;
}

}  // namespace

void UseFontFile(std::string path, std::string program) {
  font_file.named_file = std::move(path);
  font_file.program = std::move(program);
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

// The report of a failure stays the one line on standard output, which names no file. Where the
// font was looked for goes to standard error, so that a person can tell where to put it; a file
// named by --font is named there with the failure; a message box names the file either way.
void LoadFont() {
  std::vector<std::string> searched;
  const std::string path = FontFileToRead(&searched);
  if (!searched.empty()) {
    const std::string places =
        std::string(kFontFileName) + " not found in " + JoinedPlaces(searched);
    TellUser(font_file.program + ": " + places);
    SetFailureSubject(places);
  } else if (!font_file.named_file.empty()) {
    SetFailureSubject("font file " + path, font_file.program);
  } else {
    SetFailureSubject("font file " + AbsoluteName(path));
  }
  OpenInputFile(path.c_str());
  ParseFontSource({ReadInputBlock, CloseInputFiles}, FontTable);
  CloseInputFiles();
  SetFailureSubject("");
}

void DrawText(double x, double y, int colour, int shadow, std::string_view text) {
  const Point origin{static_cast<int>(RoundHalfEven(x)), static_cast<int>(RoundHalfEven(y))};
  if (text.empty()) return;
  if (!TextFitsIn16Bits(origin, text.size())) {
    DrawTextColumnByColumn(origin, colour, shadow, text);
    return;
  }
  bool last_glyph_drawn = false;
  for (std::size_t position = 0; position < text.size(); ++position) {
    const int index = GlyphIndex(static_cast<unsigned char>(text[position]));
    const Point cell{origin.x + kGlyphColumns * static_cast<int>(position), origin.y};
    const ConvertedGlyph* glyph = ConvertedOrNull(index);
    last_glyph_drawn = glyph == nullptr || glyph->inked;
    if (glyph == nullptr) {
      DrawConvertingGlyph(index, cell, colour, shadow, position == 0);
    } else if (glyph->inked) {
      StyledColumns(cell, kGlyphHeight, colour, shadow, glyph->styles.data(), kGlyphColumns);
    }
  }
  // A blank last glyph was passed over: its last column's lines would have ended here.
  if (!last_glyph_drawn) {
    const int last_column = origin.x + kGlyphColumns * static_cast<int>(text.size()) - 1;
    StyledColumns(Point{last_column, origin.y}, kGlyphHeight, colour, shadow, &kBlankStyle, 1);
  }
}

void ResetFont() {
  FontTable = FontValues{};
  glyph_cache = {};
  font_file = {};
}
