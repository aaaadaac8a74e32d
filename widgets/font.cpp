// The font table, its loading and text drawing. Each glyph column is one vertical styled line
// whose style is the column's mask, so ink replaces what is beneath and 0 bits stay transparent.
#include "widgets/font.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/data_folders.h"
#include "platform/file_input.h"
#include "platform/numbers.h"
#include "platform/surface.h"
#include "widgets/font_fields.h"

FontValues FontTable{};

namespace {

constexpr int kGlyphHeight = 9;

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

void DrawGlyphColumn(int x, int y, int colour, int shadow, std::int16_t mask) {
  // The shadow goes first, so the next column's ink covers the shadow this one casts on it.
  if (shadow != -1) {
    StyledLine(Point{double(x + 1), double(y + 1)}, Point{double(x + 1), double(y + kGlyphHeight)},
               shadow, mask);
  }
  StyledLine(Point{double(x), double(y)}, Point{double(x), double(y + kGlyphHeight - 1)}, colour,
             mask);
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
  font_file = {};
}
