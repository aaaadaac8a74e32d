// Number conversions and number texts, with the failures the program's arithmetic can meet.
#include "platform/host/numbers/numbers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/host/lifetime/ending.h"

namespace {

// Each place a number operation can fail, for the fatal report.
constexpr FailurePlace kToInt16Overflow{0x1C4E, 0x0032};
constexpr FailurePlace kNegativeBlanks{0x1C4E, 0x00D6};

}  // namespace

// The default floating-point rounding mode is to nearest with ties to even, and the program never
// changes it, so nearbyint is exactly this rounding at the cost of one instruction or call.
double RoundHalfEven(double value) {
  return std::nearbyint(value);
}

// NaN fails both comparisons and infinities fail one, so they report "Overflow" as well.
std::int16_t ToInt16(double value) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded >= -32768 && rounded <= 32767)) FatalReport("Overflow", kToInt16Overflow);
  return static_cast<std::int16_t>(rounded);
}

std::string NumberText(long value) {
  std::string digits = std::to_string(value);
  if (value >= 0) digits.insert(digits.begin(), ' ');
  return digits;
}

std::string Blanks(int count) {
  if (count < 0) FatalReport("Illegal function call", kNegativeBlanks);
  return std::string(static_cast<std::size_t>(count), ' ');
}

std::string RightJustify(std::string_view text, int width) {
  return Blanks(width - static_cast<int>(text.size())) + std::string(text);
}

// Without the C library's formatted printing, which the page would otherwise link for this alone.
std::string HexText(unsigned value, int digits) {
  char hex[8];
  const auto [end, status] = std::to_chars(hex, hex + sizeof hex, value, 16);
  std::string text(hex, end);
  for (char& c : text)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return text;
}
