// The project's own font compiled into the program: text that must show even when scr13.fnt is
// the file that could not be read (the failure report in the window), and the icon tool's letters.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kBuiltInFirstCode = 32;
inline constexpr int kBuiltInCodes = 224;
inline constexpr int kBuiltInColumns = 8;
inline constexpr int kBuiltInRows = 9;

// Column masks indexed [code - 32][column], as in the font file: row r of a column is bit 15 - r.
using BuiltInGlyphMasks = std::array<std::array<std::uint16_t, kBuiltInColumns>, kBuiltInCodes>;
extern const BuiltInGlyphMasks kBuiltInFontMasks;
