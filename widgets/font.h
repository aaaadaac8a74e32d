// The bitmap font: loading "scr13.fnt" into FontTable and drawing text with it as styled lines.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kFirstFontCode = 32;
inline constexpr int kLastFontCode = 255;
inline constexpr int kFontCodes = kLastFontCode - kFirstFontCode + 1;  // 224
inline constexpr int kGlyphColumns = 8;
inline constexpr int kFontNumbers = kFontCodes * kGlyphColumns;  // 1,792
inline constexpr const char* kFontFileName = "scr13.fnt";

// One single-precision value per glyph column, indexed [code - 32][column].
using GlyphValues = std::array<float, kGlyphColumns>;
using FontValues = std::array<GlyphValues, kFontCodes>;

// The font's values, to read. Drawing keeps what it makes of them (converted glyphs, the text
// cache), so the table is written only through LoadFont, SetGlyphValues and ResetFont, which
// clear all of that with every write.
const FontValues& FontTable();

// Replaces the values of one glyph, `code` 32 to 255 (the built-in font, tests' own fonts).
void SetGlyphValues(int code, const GlyphValues& values);

// Fills FontTable from "scr13.fnt" in the current directory, or from where UseFontFile or
// SearchFontBeyondCurrentDirectory say; every failure ends the program.
void LoadFont();

// Reads the font from `path` and nowhere else (a --font option); a failure to read it is also
// told on standard error, led by `program`, with the file's name (nothing told without one).
void UseFontFile(std::string path, std::string program = {});

// When the current directory has no "scr13.fnt", looks in each of `folders` (ending in "/") in
// turn. When none has it either, one line on standard error, led by `program`, names every place
// searched, and loading fails with the report of the missing file in the current directory.
void SearchFontBeyondCurrentDirectory(std::vector<std::string> folders, std::string program);
// With that search, looks in each of `folders` (ending in a separator) before the current
// directory; they are listed first among the places searched.
void SearchFontBeforeCurrentDirectory(std::vector<std::string> folders);

// The file LoadFont reads: the named file, or the first place of the search holding the font, or
// the current directory's name when none does (`searched` then lists every place, else empty).
std::string FontFileToRead(std::vector<std::string>* searched);

// Parses the font file's bytes into `values` with every rule of the format; failures end the
// program through FatalReport ("Input past end of file", "Overflow", "Type mismatch").
void ParseFontData(std::string_view bytes, FontValues& values);

// Draws `text` with the top-left corner of its first cell at (x, y); shadow -1 means none. A
// position given as numbers is rounded once for the whole text, halves to the even neighbour.
void DrawText(int x, int y, int colour, int shadow, std::string_view text);
void DrawText(double x, double y, int colour, int shadow, std::string_view text);

// Empties FontTable and forgets the font's file and search, so tests start from the state before
// LoadFont.
void ResetFont();
