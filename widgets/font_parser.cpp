// Reading the font file's 1,792 numbers: the field syntax and the conversion of a field's text.
//
// A field is what one read of a number takes from the data: blanks before it are passed over, it
// runs to a comma, a blank, a line end or the end of the data, and the separator after it is
// consumed so that the next read starts at the next field. The text of a field is then converted
// as a decimal number (at most 18 significant digits, an optional E or D exponent) or as a 16-bit
// &H / &O / & integer, and stored as a single-precision value. Conversion stops at the first
// character that does not fit; a field that does not begin with a number is 0.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "widgets/font.h"
#include "widgets/font_fields.h"

namespace {

constexpr char kEndOfData = 26;
constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kTab = 9;
constexpr int kSignificantDigits = 18;
// Beyond this many powers of ten any 18-digit significand is far outside float range either way,
// so clamping keeps the text handed to strtof small.
constexpr std::int64_t kExponentClamp = 100000;
// Caps the written exponent so that adding it to the mantissa's scale cannot overflow.
constexpr std::int64_t kWrittenExponentCap = 1000000000000000;

// ---- Fields ----

bool AtEnd(const FieldCursor& cursor) {
  return cursor.position >= cursor.data.size();
}

char Current(const FieldCursor& cursor) {
  return cursor.data[cursor.position];
}

void PassBlanks(FieldCursor& cursor) {
  while (!AtEnd(cursor) && Current(cursor) == ' ') ++cursor.position;
}

// CR, LF, CR LF and LF CR each count as one line end.
void ConsumeLineEnd(FieldCursor& cursor) {
  if (AtEnd(cursor)) return;
  const char first = Current(cursor);
  if (first != kCarriageReturn && first != kLineFeed) return;
  ++cursor.position;
  const char partner = first == kCarriageReturn ? kLineFeed : kCarriageReturn;
  if (!AtEnd(cursor) && Current(cursor) == partner) ++cursor.position;
}

// After a blank-ended field the rest of the separator is blanks and then at most one comma or
// one line end; anything else already belongs to the next field.
void ConsumeAfterBlank(FieldCursor& cursor) {
  PassBlanks(cursor);
  if (!AtEnd(cursor) && Current(cursor) == ',') {
    ++cursor.position;
    return;
  }
  ConsumeLineEnd(cursor);
}

// ---- Numbers ----

// Walks a field's text for conversion. Tabs never take part in a number and are passed over
// wherever they stand.
struct TextCursor {
  std::string_view text;
  std::size_t position = 0;
};

int Peek(TextCursor& cursor) {
  while (cursor.position < cursor.text.size() && cursor.text[cursor.position] == kTab)
    ++cursor.position;
  if (cursor.position >= cursor.text.size()) return -1;
  return static_cast<unsigned char>(cursor.text[cursor.position]);
}

int LowerCase(int c) {
  return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Takes the next character when it is `wanted`; letters match in either case.
bool TakeIf(TextCursor& cursor, char wanted) {
  if (LowerCase(Peek(cursor)) != LowerCase(wanted)) return false;
  ++cursor.position;
  return true;
}

int DigitValue(int c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9') value = c - '0';
  if (LowerCase(c) >= 'a' && LowerCase(c) <= 'f') value = LowerCase(c) - 'a' + 10;
  return value < base ? value : -1;
}

// The exact value of a decimal number as written: significand * 10^exponent, the significand
// holding at most 18 digits.
struct Decimal {
  bool negative = false;
  std::uint64_t significand = 0;
  std::int64_t exponent = 0;
};

// Digits with at most one point. Digits past the 18th are taken as 0: before the point they still
// scale the value, after it they vanish. Returns whether there was any digit.
bool ReadMantissa(TextCursor& cursor, Decimal& number) {
  bool any_digit = false;
  bool after_point = false;
  int counted = 0;
  for (int c = Peek(cursor); c >= 0; c = Peek(cursor)) {
    if (c == '.' && !after_point) {
      after_point = true;
    } else if (c >= '0' && c <= '9') {
      any_digit = true;
      const bool leading_zero = counted == 0 && c == '0';
      if (!leading_zero && counted < kSignificantDigits) {
        number.significand = number.significand * 10 + static_cast<unsigned>(c - '0');
        ++counted;
        if (after_point) --number.exponent;
      } else if (leading_zero && after_point) {
        --number.exponent;
      } else if (!leading_zero && !after_point) {
        ++number.exponent;
      }
    } else {
      break;
    }
    ++cursor.position;
  }
  return any_digit;
}

void ReadExponent(TextCursor& cursor, Decimal& number) {
  if (!TakeIf(cursor, 'E') && !TakeIf(cursor, 'D')) return;
  bool negative = false;
  if (!TakeIf(cursor, '+')) negative = TakeIf(cursor, '-');
  std::int64_t exponent = 0;
  for (int c = Peek(cursor); c >= '0' && c <= '9'; c = Peek(cursor)) {
    exponent = std::min(kWrittenExponentCap, exponent * 10 + (c - '0'));
    ++cursor.position;
  }
  number.exponent += negative ? -exponent : exponent;
}

// Whether the number is a whole number from -(limit + 1) to limit, decided on its exact digits.
bool IsWholeWithin(Decimal number, std::uint64_t limit) {
  if (number.significand == 0) return true;
  while (number.significand % 10 == 0) {
    number.significand /= 10;
    ++number.exponent;
  }
  if (number.exponent < 0) return false;
  std::uint64_t magnitude = number.significand;
  for (std::int64_t i = 0; i < number.exponent && magnitude <= limit + 1; ++i) magnitude *= 10;
  return magnitude <= limit + (number.negative ? 1 : 0);
}

// "%" asks for a 16-bit and "&" for a 32-bit whole number; "!" and "#" ask nothing of it.
void CheckTypeSuffix(TextCursor& cursor, const Decimal& number) {
  std::uint64_t limit = 0;
  if (TakeIf(cursor, '%')) {
    limit = 32767;
  } else if (TakeIf(cursor, '&')) {
    limit = 2147483647;
  } else {
    return;
  }
  if (!IsWholeWithin(number, limit)) FatalReport("Type mismatch", kFontTypeMismatchPlace);
}

// strtof rounds the exact decimal value once, straight to single precision.
float ToSingle(const Decimal& number) {
  if (number.significand == 0) return 0.0f;  // no negative zero: -0 reads as 0
  const std::int64_t exponent = std::clamp(number.exponent, -kExponentClamp, kExponentClamp);
  const std::string text = std::to_string(number.significand) + "e" + std::to_string(exponent);
  const float magnitude = std::strtof(text.c_str(), nullptr);
  if (std::isinf(magnitude)) FatalReport("Overflow", kFontOverflowPlace);
  return number.negative ? -magnitude : magnitude;
}

float DecimalValue(TextCursor& cursor) {
  Decimal number;
  if (!TakeIf(cursor, '+')) number.negative = TakeIf(cursor, '-');
  if (!ReadMantissa(cursor, number)) return 0.0f;
  ReadExponent(cursor, number);
  CheckTypeSuffix(cursor, number);
  return ToSingle(number);
}

// After "&": H and hexadecimal digits, O and octal digits, or octal digits straight away. Up to
// FFFF the value is a 16-bit two's-complement number; beyond that it overflows. Any suffix that
// follows fits both "%" and "&", so it needs no check.
float AmpersandValue(TextCursor& cursor) {
  int base = 8;
  if (TakeIf(cursor, 'H')) {
    base = 16;
  } else {
    TakeIf(cursor, 'O');
  }
  std::uint32_t value = 0;
  for (int digit = DigitValue(Peek(cursor), base); digit >= 0;
       digit = DigitValue(Peek(cursor), base)) {
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    if (value > 0xFFFF) FatalReport("Overflow", kFontOverflowPlace);
    ++cursor.position;
  }
  return static_cast<float>(value >= 0x8000 ? static_cast<int>(value) - 0x10000
                                            : static_cast<int>(value));
}

}  // namespace

FieldCursor StartOfFontData(std::string_view bytes) {
  return FieldCursor{bytes.substr(0, bytes.find(kEndOfData)), 0};
}

std::string NextField(FieldCursor& cursor) {
  PassBlanks(cursor);
  if (AtEnd(cursor)) FatalReport("Input past end of file", kFontPastEndPlace);
  std::string field;
  for (; !AtEnd(cursor); ++cursor.position) {
    const char c = Current(cursor);
    if (c == ',') {
      ++cursor.position;
      return field;
    }
    if (c == ' ') {
      ConsumeAfterBlank(cursor);
      return field;
    }
    if (c == kCarriageReturn || c == kLineFeed) {
      ConsumeLineEnd(cursor);
      return field;
    }
    if (c != '\0') field.push_back(c);
  }
  return field;
}

float FieldValue(std::string_view field) {
  TextCursor cursor{field, 0};
  if (TakeIf(cursor, '&')) return AmpersandValue(cursor);
  return DecimalValue(cursor);
}

void ParseFontData(std::string_view bytes, FontValues& values) {
  FieldCursor cursor = StartOfFontData(bytes);
  for (auto& columns : values)
    for (float& value : columns) value = FieldValue(NextField(cursor));
}
