// The font file's text format, split out of the loader so that each step can be read on its own:
// cutting the data into fields, and turning the text of one field into its stored value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ending.h"

// Where each font-format failure is reported from; ToInt16 and ReadInputFile report their own.
inline constexpr FailurePlace kFontPastEndPlace{0x0B6E, 0x0042};
inline constexpr FailurePlace kFontOverflowPlace{0x0B6E, 0x0087};
inline constexpr FailurePlace kFontTypeMismatchPlace{0x0B6E, 0x00C5};

// Reads fields one after another from the font data, which ends at the first byte 26.
struct FieldCursor {
  std::string_view data;
  std::size_t position = 0;
};

FieldCursor StartOfFontData(std::string_view bytes);

// The next field's text, with bytes 0 dropped, and the separator after it consumed. Ends the
// program with "Input past end of file" when the data ends before a field begins.
std::string NextField(FieldCursor& cursor);

// The single-precision value of a field: a decimal or &H/&O number, with an optional type suffix;
// 0 for a field that does not begin with a number. Ends the program with "Overflow" or "Type
// mismatch".
float FieldValue(std::string_view field);
