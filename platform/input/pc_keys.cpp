// The PC keyboard's codes: a key gives its character, or code 0 and an extended scan code that
// depends on which of Shift, Ctrl and Alt is held (Alt first, then Ctrl, then Shift).
#include "platform/input/pc_keys.h"

#include <cctype>

namespace {

// Extended scan codes of a key that has no character, by modifier; 0 where the PC gives none.
struct ExtendedCodes {
  PcKey key;
  std::uint8_t plain;
  std::uint8_t shift;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

constexpr ExtendedCodes kExtendedCodes[] = {
    {PcKey::kHome, 71, 71, 119, 151},
    {PcKey::kUp, 72, 72, 141, 152},
    {PcKey::kPageUp, 73, 73, 132, 153},
    {PcKey::kLeft, 75, 75, 115, 155},
    {PcKey::kRight, 77, 77, 116, 157},
    {PcKey::kEnd, 79, 79, 117, 159},
    {PcKey::kDown, 80, 80, 145, 160},
    {PcKey::kPageDown, 81, 81, 118, 161},
    {PcKey::kInsert, 82, 82, 146, 162},
    {PcKey::kDelete, 83, 83, 147, 163},
    {PcKey::kF1, 59, 84, 94, 104},
    {PcKey::kF2, 60, 85, 95, 105},
    {PcKey::kF3, 61, 86, 96, 106},
    {PcKey::kF4, 62, 87, 97, 107},
    {PcKey::kF5, 63, 88, 98, 108},
    {PcKey::kF6, 64, 89, 99, 109},
    {PcKey::kF7, 65, 90, 100, 110},
    {PcKey::kF8, 66, 91, 101, 111},
    {PcKey::kF9, 67, 92, 102, 112},
    {PcKey::kF10, 68, 93, 103, 113},
    {PcKey::kF11, 133, 135, 137, 139},
    {PcKey::kF12, 134, 136, 138, 140},
    {PcKey::kTab, 0, 15, 148, 165},
    {PcKey::kEnter, 0, 0, 0, 28},
    {PcKey::kEscape, 0, 0, 0, 1},
    {PcKey::kBackspace, 0, 0, 0, 14},
    {PcKey::kKeypadPlus, 0, 0, 144, 78},
    {PcKey::kKeypadMinus, 0, 0, 142, 74},
    {PcKey::kKeypadMultiply, 0, 0, 150, 55},
    {PcKey::kKeypadDivide, 0, 0, 149, 164},
    {PcKey::kKeypadEnter, 0, 0, 0, 166},
};

// With NumLock off the keypad's digit keys are the navigation keys; its centre key is none.
constexpr PcKey kKeypadNavigation[] = {
    PcKey::kInsert,  PcKey::kEnd,   PcKey::kDown, PcKey::kPageDown, PcKey::kLeft,
    PcKey::kUnknown, PcKey::kRight, PcKey::kHome, PcKey::kUp,       PcKey::kPageUp,
};
// Ctrl with the keypad's centre key, which has no navigation key of its own.
constexpr std::uint8_t kCtrlKeypadCentre = 143;

// Keys whose plain press gives a control character rather than a scan code.
struct ControlCharacter {
  PcKey key;
  char plain;
  char ctrl;  // 0: Ctrl gives a scan code or nothing instead
};

constexpr ControlCharacter kControlCharacters[] = {
    {PcKey::kEnter, 13, 10},
    {PcKey::kKeypadEnter, 13, 10},
    {PcKey::kEscape, 27, 27},
    {PcKey::kBackspace, 8, 127},
    {PcKey::kTab, 9, 0},
    {PcKey::kKeypadPlus, '+', 0},
    {PcKey::kKeypadMinus, '-', 0},
    {PcKey::kKeypadMultiply, '*', 0},
    {PcKey::kKeypadDivide, '/', 0},
};

// Main-row keys 1 to = have scan codes 2 to 13; with Alt they give 120 to 131 instead.
constexpr std::uint8_t kFirstDigitRowScan = 2;
constexpr std::uint8_t kLastDigitRowScan = 13;
constexpr std::uint8_t kAltDigitRowOffset = 118;
constexpr std::uint8_t kSpaceScan = 57;

std::string Character(char c) {
  return std::string(1, c);
}

std::string Extended(std::uint8_t scan_code) {
  if (scan_code == 0) return {};
  return std::string{'\0', static_cast<char>(scan_code)};
}

const ExtendedCodes* FindExtended(PcKey key) {
  for (const ExtendedCodes& codes : kExtendedCodes)
    if (codes.key == key) return &codes;
  return nullptr;
}

const ControlCharacter* FindControlCharacter(PcKey key) {
  for (const ControlCharacter& control : kControlCharacters)
    if (control.key == key) return &control;
  return nullptr;
}

bool IsKeypadDigit(PcKey key) {
  return key >= PcKey::kKeypad0 && key <= PcKey::kKeypad9;
}

// The one byte a text stands for: ASCII as it is, other code points below 256 as their byte.
// Longer texts (several characters from one key) have no single byte.
std::optional<char> SingleByte(std::string_view text) {
  if (text.size() == 1) return text[0];
  if (text.size() != 2) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  const auto trail = static_cast<unsigned char>(text[1]);
  if (lead != 0xC2 && lead != 0xC3) return std::nullopt;
  if ((trail & 0xC0) != 0x80) return std::nullopt;
  return static_cast<char>(((lead & 0x03) << 6) | (trail & 0x3F));
}

// Right Alt types a character of its own on layouts with AltGr; on the others it is an Alt key,
// and the text it brings is just the key's own character.
bool AltGrTypesCharacter(const PcKeyEvent& event, std::optional<char> typed) {
  if (!typed) return false;
  if (event.key != PcKey::kCharacter || event.layout_char == 0) return true;
  return std::tolower(static_cast<unsigned char>(*typed)) != event.layout_char;
}

std::string AltText(const PcKeyEvent& event) {
  if (event.key == PcKey::kCharacter) {
    const std::uint8_t scan = event.scan_code;
    if (scan == kSpaceScan) return Character(' ');
    if (scan >= kFirstDigitRowScan && scan <= kLastDigitRowScan)
      return Extended(scan + kAltDigitRowOffset);
    return Extended(scan);
  }
  const ExtendedCodes* codes = FindExtended(event.key);
  return codes != nullptr ? Extended(codes->alt) : std::string();
}

std::string CtrlCharacterText(char layout_char) {
  if ((layout_char >= 'a' && layout_char <= 'z') || layout_char == '[' || layout_char == '\\' ||
      layout_char == ']')
    return Character(static_cast<char>(layout_char & 0x1F));
  if (layout_char == '-') return Character(0x1F);
  if (layout_char == '6') return Character(0x1E);
  if (layout_char == '2') return Extended(3);
  return {};
}

std::string CtrlText(const PcKeyEvent& event) {
  if (event.key == PcKey::kCharacter) return CtrlCharacterText(event.layout_char);
  const ControlCharacter* control = FindControlCharacter(event.key);
  if (control != nullptr && control->ctrl != 0) return Character(control->ctrl);
  const PcKey key = KeypadNavigationKey(event.key);
  if (key == PcKey::kUnknown && event.key == PcKey::kKeypad5) return Extended(kCtrlKeypadCentre);
  const ExtendedCodes* codes = FindExtended(key);
  return codes != nullptr ? Extended(codes->ctrl) : std::string();
}

// Shift or no modifier, and no text came with the key.
std::string UntypedText(const PcKeyEvent& event) {
  const PcKey key = KeypadNavigationKey(event.key);
  const ControlCharacter* control = FindControlCharacter(key);
  if (control != nullptr && !(key == PcKey::kTab && event.shift)) return Character(control->plain);
  if (key == PcKey::kCharacter && event.layout_char != 0)
    return Character(event.shift ? static_cast<char>(std::toupper(event.layout_char))
                                 : event.layout_char);
  const ExtendedCodes* codes = FindExtended(key);
  if (codes == nullptr) return {};
  return Extended(event.shift ? codes->shift : codes->plain);
}

}  // namespace

PcKey KeypadNavigationKey(PcKey key) {
  if (key == PcKey::kKeypadPeriod) return PcKey::kDelete;
  if (!IsKeypadDigit(key)) return key;
  return kKeypadNavigation[static_cast<int>(key) - static_cast<int>(PcKey::kKeypad0)];
}

std::optional<std::string> PcKeyText(const PcKeyEvent& event) {
  if (event.key == PcKey::kModifier) return std::nullopt;
  const std::optional<char> typed = SingleByte(event.text);
  if (event.alt || (event.altgr && !AltGrTypesCharacter(event, typed))) {
    // Alt with the keypad's digits composes character codes on a PC; that is not offered here.
    if (IsKeypadDigit(event.key) || event.key == PcKey::kKeypadPeriod) return std::string();
    return AltText(event);
  }
  if (event.ctrl) return CtrlText(event);
  if (typed) return Character(*typed);
  if (!event.text.empty()) return std::string();  // text with no single byte for it
  return UntypedText(event);
}
