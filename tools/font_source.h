// The font's drawable source: 224 glyphs of 8 x 9 cells as ASCII art, turned into the text of
// "scr13.fnt" (one line of eight column masks per code, 32 to 255).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int kSourceFirstCode = 32;
inline constexpr int kSourceLastCode = 255;
inline constexpr int kSourceCodes = kSourceLastCode - kSourceFirstCode + 1;
inline constexpr int kSourceColumns = 8;
inline constexpr int kSourceRows = 9;

// Column masks indexed [code - 32][column]; row r of a column is bit 15 - r.
using GlyphMasks = std::array<std::array<std::uint16_t, kSourceColumns>, kSourceCodes>;

// The source format, line by line (LF or CR LF ends a line):
//   - blank lines and lines starting with ';' are skipped between glyphs;
//   - "code N" or "code N label" starts a glyph, N decimal from 32 to 255, each code exactly once;
//   - exactly 9 rows follow, each exactly 8 characters of '#' (ink) or '.' (none).
// Returns false with "line L: reason" in `error` at the first fault.
bool ParseFontSource(std::string_view source, GlyphMasks* masks, std::string* error);

// The font file text: per code one line of its 8 masks as signed 16-bit decimals (a mask with bit
// 15 set is negative), comma separated, each line ended by CR LF.
std::string FontFileText(const GlyphMasks& masks);

// The C++ source of platform/draw/built_in_font.cpp: the same masks as a table compiled into the
// program, for text that has to show when the font file could not be read.
std::string BuiltInFontCppText(const GlyphMasks& masks);

// ParseFontSource followed by FontFileText.
bool FontSourceToFile(std::string_view source, std::string* out, std::string* error);
