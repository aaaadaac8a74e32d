// Escaping is by byte: a UTF-8 character is kept only when the whole of it is well formed, so a
// stray lead byte cannot swallow the quote that follows it on the terminal.
#include "platform/host/terminal/shown_text.h"

#include <cstdint>
#include <filesystem>

#include "platform/host/numbers/numbers.h"

namespace {

// The length of the well-formed UTF-8 character at the start of `text` that is not a control
// character, or 0 when it is none (a C1 control, an overlong form, a surrogate, a stray byte).
std::size_t PrintableUtf8Length(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint8_t second_low = 0x80;
  std::uint8_t second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) second_low = 0xA0;  // C2 80 to C2 9F are the C1 controls
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;
    if (lead == 0xED) second_high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < second_low || byte(1) > second_high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string ShownText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const auto c = static_cast<std::uint8_t>(text[0]);
    std::size_t taken = 1;
    if (c == '\\') {
      shown += "\\\\";
    } else if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (const std::size_t length = c >= 0x80 ? PrintableUtf8Length(text) : 0; length > 0) {
      shown += text.substr(0, length);
      taken = length;
    } else {
      shown += "\\x" + HexText(c, 2);
    }
    text.remove_prefix(taken);
  }
  return shown;
}

std::string ShownPath(std::string_view path) {
  constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
  std::string shown;
  for (std::size_t at = path.find(kSeparator); at != std::string_view::npos;
       at = path.find(kSeparator)) {
    shown += ShownText(path.substr(0, at));
    shown += kSeparator;
    path.remove_prefix(at + 1);
  }
  return shown + ShownText(path);
}
