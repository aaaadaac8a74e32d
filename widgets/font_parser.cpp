// Reading the font file's 1,792 numbers: the field syntax and the conversion of a field's text.
//
// A field is what one read of a number takes from the data: blanks before it are passed over, it
// runs to a comma, a blank, a line end or the end of the data, and the separator after it is
// consumed so that the next read starts at the next field. The text of a field is then converted
// as a decimal number (at most 18 significant digits, an optional E or D exponent) or as a 16-bit
// &H / &O / & integer, and stored as a single-precision value. Conversion stops at the first
// character that does not fit; a field that does not begin with a number is 0.
//
// The data is read as a stream, a block at a time, and each field is converted while it is read:
// what is held of the source is one block, whatever its size or however long it goes on.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/numbers/decimal_to_float.h"
#include "widgets/font.h"
#include "widgets/font_fields.h"

namespace {

constexpr char kEndOfData = 26;
constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kTab = 9;
constexpr int kSignificantDigits = 18;
// Caps the written exponent so that adding it to the mantissa's scale cannot overflow.
constexpr std::int64_t kWrittenExponentCap = 1000000000000000;

// ---- The data ----

// The font data as the reads see it: the current block of the source, refilled when used up. The
// data ends at the source's end, at the first byte 26, or once `cap_bytes` have been read.
struct FontStream {
  const FontSource& source;
  std::size_t taken_bytes = 0;  // read from the source so far
  bool source_done = false;     // no further block will be read
  std::size_t size = 0;         // bytes of `block` that belong to the data
  std::size_t position = 0;
  // On the heap: a block this size on the stack would overflow a small stack limit (a 64 KiB
  // `ulimit -s` is enough to run the whole program). Not cleared, since only what a read put
  // there is looked at: clearing it cost the page more than reading its font.
  std::unique_ptr<char[]> block{new char[kFontBlock_bytes]};
};

void Refill(FontStream& data) {
  data.position = 0;
  data.size = 0;
  const std::size_t wanted = std::min(kFontBlock_bytes, data.source.cap_bytes - data.taken_bytes);
  const std::size_t got =
      wanted == 0 ? 0 : std::min(wanted, data.source.read_block(data.block.get(), wanted));
  data.taken_bytes += got;
  const void* end_mark = std::memchr(data.block.get(), kEndOfData, got);
  data.size = end_mark == nullptr ? got : static_cast<const char*>(end_mark) - data.block.get();
  data.source_done = got == 0 || end_mark != nullptr;
}

bool AtEnd(FontStream& data) {
  if (data.position < data.size) return false;
  if (!data.source_done) Refill(data);
  return data.position >= data.size;
}

// Only after AtEnd has said there is a byte.
char Current(const FontStream& data) {
  return data.block[data.position];
}

void Advance(FontStream& data) {
  ++data.position;
}

// A failure found in the data; the source is released first, so a file is closed before it.
[[noreturn]] void Fail(const FontStream& data, std::string_view message, FailurePlace place) {
  if (data.source.release) data.source.release();
  FatalReport(message, place);
}

// ---- Fields ----

bool IsSeparator(char c) {
  return c == ',' || c == ' ' || c == kCarriageReturn || c == kLineFeed;
}

void PassBlanks(FontStream& data) {
  while (!AtEnd(data) && Current(data) == ' ') Advance(data);
}

// CR, LF, CR LF and LF CR each count as one line end; `first` has been taken already.
void TakeLineEndPartner(FontStream& data, char first) {
  const char partner = first == kCarriageReturn ? kLineFeed : kCarriageReturn;
  if (!AtEnd(data) && Current(data) == partner) Advance(data);
}

// After a blank-ended field the rest of the separator is blanks and then at most one comma or
// one line end; anything else already belongs to the next field.
void ConsumeAfterBlank(FontStream& data) {
  PassBlanks(data);
  if (AtEnd(data)) return;
  const char next = Current(data);
  if (next != ',' && next != kCarriageReturn && next != kLineFeed) return;
  Advance(data);
  if (next != ',') TakeLineEndPartner(data, next);
}

// ---- Numbers ----

// The next character of the field being read, as the conversion sees it, or -1 at the field's
// end. Bytes 0 are dropped from a field and tabs never take part in a number, so both are passed
// over wherever they stand.
int Peek(FontStream& data) {
  while (!AtEnd(data)) {
    const char c = Current(data);
    if (c != '\0' && c != kTab) return IsSeparator(c) ? -1 : static_cast<unsigned char>(c);
    Advance(data);
  }
  return -1;
}

int LowerCase(int c) {
  return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Takes the next character when it is `wanted`; letters match in either case.
bool TakeIf(FontStream& data, char wanted) {
  if (LowerCase(Peek(data)) != LowerCase(wanted)) return false;
  Advance(data);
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
bool ReadMantissa(FontStream& data, Decimal& number) {
  bool any_digit = false;
  bool after_point = false;
  int counted = 0;
  for (int c = Peek(data); c >= 0; c = Peek(data)) {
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
    Advance(data);
  }
  return any_digit;
}

void ReadExponent(FontStream& data, Decimal& number) {
  if (!TakeIf(data, 'E') && !TakeIf(data, 'D')) return;
  bool negative = false;
  if (!TakeIf(data, '+')) negative = TakeIf(data, '-');
  std::int64_t exponent = 0;
  for (int c = Peek(data); c >= '0' && c <= '9'; c = Peek(data)) {
    exponent = std::min(kWrittenExponentCap, exponent * 10 + (c - '0'));
    Advance(data);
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
void CheckTypeSuffix(FontStream& data, const Decimal& number) {
  std::uint64_t limit = 0;
  if (TakeIf(data, '%')) {
    limit = 32767;
  } else if (TakeIf(data, '&')) {
    limit = 2147483647;
  } else {
    return;
  }
  if (!IsWholeWithin(number, limit)) Fail(data, "Type mismatch", kFontTypeMismatchPlace);
}

// The exact decimal value rounded once, straight to single precision.
float ToSingle(const FontStream& data, const Decimal& number) {
  if (number.significand == 0) return 0.0f;  // no negative zero: -0 reads as 0
  const float magnitude = DecimalToFloat(number.significand, number.exponent);
  if (std::isinf(magnitude)) Fail(data, "Overflow", kFontOverflowPlace);
  return number.negative ? -magnitude : magnitude;
}

float DecimalValue(FontStream& data) {
  Decimal number;
  if (!TakeIf(data, '+')) number.negative = TakeIf(data, '-');
  if (!ReadMantissa(data, number)) return 0.0f;
  ReadExponent(data, number);
  CheckTypeSuffix(data, number);
  return ToSingle(data, number);
}

// After "&": H and hexadecimal digits, O and octal digits, or octal digits straight away. Up to
// FFFF the value is a 16-bit two's-complement number; beyond that it overflows. Any suffix that
// follows fits both "%" and "&", so it needs no check.
float AmpersandValue(FontStream& data) {
  int base = 8;
  if (TakeIf(data, 'H')) {
    base = 16;
  } else {
    TakeIf(data, 'O');
  }
  std::uint32_t value = 0;
  for (int digit = DigitValue(Peek(data), base); digit >= 0; digit = DigitValue(Peek(data), base)) {
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
    if (value > 0xFFFF) Fail(data, "Overflow", kFontOverflowPlace);
    Advance(data);
  }
  return static_cast<float>(value >= 0x8000 ? static_cast<int>(value) - 0x10000
                                            : static_cast<int>(value));
}

// The usual field, a whole number written plainly ("0", "-1536") and ended by a separator within
// the block, read straight from the block's bytes, leaving the separator. Its value is exact, so
// converting it rounds once, as the general reading does from its digits. Anything else (a sign of
// +, a point, an exponent, a suffix, &, a tab or a zero byte, a field that runs to the block's end,
// more than 18 digits) is left to the general reading, which gives the same for all of these.
std::optional<float> PlainWholeNumber(FontStream& data) {
  const char* const end = data.block.get() + data.size;
  const char* next = data.block.get() + data.position;
  const bool negative = next < end && *next == '-';
  if (negative) ++next;
  const char* const digits = next;
  std::uint64_t value = 0;
  while (next < end && *next >= '0' && *next <= '9' && next - digits < kSignificantDigits) {
    value = value * 10 + static_cast<unsigned>(*next - '0');
    ++next;
  }
  if (next == digits || next == end || !IsSeparator(*next)) return std::nullopt;
  data.position = static_cast<std::size_t>(next - data.block.get());
  const float magnitude = static_cast<float>(value);
  return negative && value != 0 ? -magnitude : magnitude;  // no negative zero: -0 reads as 0
}

// One read of a number: blanks before it passed over, then its field converted as far as it is a
// number. The separator is left for FinishField, so the last read takes nothing after its number.
float ReadNumber(FontStream& data) {
  PassBlanks(data);
  if (AtEnd(data)) Fail(data, "Input past end of file", kFontPastEndPlace);
  if (const std::optional<float> plain = PlainWholeNumber(data)) return *plain;
  return TakeIf(data, '&') ? AmpersandValue(data) : DecimalValue(data);
}

// The rest of the field is ignored; the separator that ended it is consumed, so that the next
// read starts at the next field.
void FinishField(FontStream& data) {
  // The usual separator, a comma within the block, straight away.
  if (data.position < data.size && Current(data) == ',') {
    Advance(data);
    return;
  }
  while (Peek(data) >= 0) Advance(data);
  if (AtEnd(data)) return;
  const char separator = Current(data);
  Advance(data);
  if (separator == ' ') ConsumeAfterBlank(data);
  if (separator == kCarriageReturn || separator == kLineFeed) TakeLineEndPartner(data, separator);
}

}  // namespace

void ParseFontSource(const FontSource& source, FontValues& values) {
  FontStream data{source};
  int left = kFontNumbers;
  for (auto& columns : values) {
    for (float& value : columns) {
      value = ReadNumber(data);
      if (--left > 0) FinishField(data);
    }
  }
}

void ParseFontData(std::string_view bytes, FontValues& values) {
  ParseFontSource({[&bytes](char* buffer, std::size_t capacity) {
                    const std::size_t count = std::min(capacity, bytes.size());
                    std::memcpy(buffer, bytes.data(), count);
                    bytes.remove_prefix(count);
                    return count;
                  }},
                  values);
}
