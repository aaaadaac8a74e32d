// PcKeyText: what each kind of key press puts on the key queue, as a table of presses.
#include "platform/pc_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Checks a table of key presses against the bytes each should put on the key queue. The test
// copies a row into a key event, asks PcKeyText for its text, and compares both sides as printable
// byte lists. A row expects one of three outcomes: some bytes, a discarded press, or no key at
// all. The modifier values are separate bits, which the test masks out into the event's flags.
enum Modifiers : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4, kAltGr = 8 };

// Only kCharacter rows fill in scan_code and layout_char. The others leave both at 0, so their
// result has to follow from key, modifiers and text.
struct Press {
  const char* name;
  PcKey key;
  std::uint8_t scan_code;
  char layout_char;
  unsigned modifiers;
  const char* text;
  std::optional<std::string> expected;
};

// The braces build the string from two chars, so the leading zero byte is kept; built from a C
// string it would end there. Ext(72) is the bytes 0 and 72.
std::string Ext(int scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}
// Parentheses matter here: with braces, the 1 would become a character of its own and the string
// would hold two.
std::string Chr(int code) {
  return std::string(1, static_cast<char>(code));
}
// No value means that the press does not count as a key, as with Shift alone. That is a different
// answer from kDiscarded, a press that yields an empty text.
const std::optional<std::string> kNoKey = std::nullopt;
const std::string kDiscarded;

// NumLock has no flag in a press: keypad 8 with text "8" is the digit, without text it is Up. Ctrl
// and Alt win over text that came along, so Ctrl+A with "a" still gives 1. AltGr depends on the
// text: "@" differs from the layout's 'q' and is kept, while "q" equals it and the press is
// treated as Alt.
std::vector<Press> Presses() {
  using enum PcKey;
  // Ctrl follows the layout: 'z' gives 26, its place in the alphabet, though its scan code is 21.
  // Alt follows the physical key: scan code 16 gives 16 whether the layout has 'q' or 'a' there.
  // The Alt rows for '1' and '=' lie 118 above their scan codes, 2 to 120 and 13 to 131. F1 to F10
  // run from 59 to 68, but F11 jumps to 133, so the run cannot simply be continued. The bytes C3
  // A9 are UTF-8 for U+00E9 and fit one byte; E2 82 AC is U+20AC and does not.
  return {
      // Characters come from the text that followed the key.
      {"main-row 8", kCharacter, 9, '8', kNone, "8", "8"},
      {"keypad 8, NumLock on", kKeypad8, 0, 0, kNone, "8", "8"},
      {"keypad 5, NumLock on", kKeypad5, 0, 0, kNone, "5", "5"},
      {"main-row plus (Shift+=)", kCharacter, 13, '=', kShift, "+", "+"},
      {"keypad plus", kKeypadPlus, 0, 0, kNone, "+", "+"},
      {"keypad plus without text", kKeypadPlus, 0, 0, kNone, "", "+"},
      {"letter", kCharacter, 16, 'q', kNone, "q", "q"},
      {"shifted letter", kCharacter, 16, 'q', kShift, "Q", "Q"},
      {"space", kCharacter, 57, ' ', kNone, " ", " "},
      {"Latin-1 text becomes its byte", kCharacter, 40, '\'', kNone, "\xC3\xA9", Chr(0xE9)},
      {"text of several characters", kCharacter, 40, '\'', kNone, "\xE2\x82\xAC", kDiscarded},
      // Keys that SDL gives no text for but that have a control character.
      {"Enter", kEnter, 0, 0, kNone, "", Chr(13)},
      {"keypad Enter", kKeypadEnter, 0, 0, kNone, "", Chr(13)},
      {"Esc", kEscape, 0, 0, kNone, "", Chr(27)},
      {"Backspace", kBackspace, 0, 0, kNone, "", Chr(8)},
      {"Tab", kTab, 0, 0, kNone, "", Chr(9)},
      {"Shift+Tab", kTab, 0, 0, kShift, "", Ext(15)},
      {"Ctrl+C", kCharacter, 46, 'c', kCtrl, "", Chr(3)},
      {"Ctrl+A even if text came", kCharacter, 30, 'a', kCtrl, "a", Chr(1)},
      {"Ctrl+Z follows the layout", kCharacter, 21, 'z', kCtrl, "", Chr(26)},
      {"Ctrl+[", kCharacter, 26, '[', kCtrl, "", Chr(27)},
      {"Ctrl+2", kCharacter, 3, '2', kCtrl, "2", Ext(3)},
      {"Ctrl+1 gives nothing", kCharacter, 2, '1', kCtrl, "1", kDiscarded},
      {"Ctrl+Enter", kEnter, 0, 0, kCtrl, "", Chr(10)},
      {"Ctrl+Backspace", kBackspace, 0, 0, kCtrl, "", Chr(127)},
      // Keys without a character: code 0 and the scan code.
      {"Up", kUp, 0, 0, kNone, "", Ext(72)},
      {"Down", kDown, 0, 0, kNone, "", Ext(80)},
      {"Left", kLeft, 0, 0, kNone, "", Ext(75)},
      {"Right", kRight, 0, 0, kNone, "", Ext(77)},
      {"Home", kHome, 0, 0, kNone, "", Ext(71)},
      {"End", kEnd, 0, 0, kNone, "", Ext(79)},
      {"PgUp", kPageUp, 0, 0, kNone, "", Ext(73)},
      {"PgDn", kPageDown, 0, 0, kNone, "", Ext(81)},
      {"Ins", kInsert, 0, 0, kNone, "", Ext(82)},
      {"Del", kDelete, 0, 0, kNone, "", Ext(83)},
      {"Shift+Up", kUp, 0, 0, kShift, "", Ext(72)},
      {"Ctrl+Left", kLeft, 0, 0, kCtrl, "", Ext(115)},
      {"Alt+Down", kDown, 0, 0, kAlt, "", Ext(160)},
      {"F1", kF1, 0, 0, kNone, "", Ext(59)},
      {"F10", kF10, 0, 0, kNone, "", Ext(68)},
      {"F11", kF11, 0, 0, kNone, "", Ext(133)},
      {"F12", kF12, 0, 0, kNone, "", Ext(134)},
      {"Shift+F1", kF1, 0, 0, kShift, "", Ext(84)},
      {"Ctrl+F10", kF10, 0, 0, kCtrl, "", Ext(103)},
      {"Alt+F1", kF1, 0, 0, kAlt, "", Ext(104)},
      {"Shift+F12", kF12, 0, 0, kShift, "", Ext(136)},
      {"Alt+F11", kF11, 0, 0, kAlt, "", Ext(139)},
      // Alt gives the physical key's scan code and drops the text X sends along.
      {"Alt+Q", kCharacter, 16, 'q', kAlt, "q", Ext(16)},
      {"Alt+M", kCharacter, 50, 'm', kAlt, "m", Ext(50)},
      {"Alt+Q on a layout with A there", kCharacter, 16, 'a', kAlt, "a", Ext(16)},
      {"Alt+1", kCharacter, 2, '1', kAlt, "1", Ext(120)},
      {"Alt+=", kCharacter, 13, '=', kAlt, "=", Ext(131)},
      {"Alt+Esc", kEscape, 0, 0, kAlt, "", Ext(1)},
      {"Alt+keypad 8 composes nothing", kKeypad8, 0, 0, kAlt, "8", kDiscarded},
      // AltGr keeps the character it types; right Alt on a layout without AltGr is Alt.
      {"AltGr+Q types @", kCharacter, 16, 'q', kAltGr, "@", "@"},
      {"AltGr+2 types @", kCharacter, 3, '2', kAltGr, "@", "@"},
      {"right Alt+Q without AltGr", kCharacter, 16, 'q', kAltGr, "q", Ext(16)},
      {"right Alt+F1", kF1, 0, 0, kAltGr, "", Ext(104)},
      // With NumLock off the keypad is the navigation block, and its centre key is discarded.
      {"keypad 8, NumLock off", kKeypad8, 0, 0, kNone, "", Ext(72)},
      {"keypad 2, NumLock off", kKeypad2, 0, 0, kNone, "", Ext(80)},
      {"keypad 4, NumLock off", kKeypad4, 0, 0, kNone, "", Ext(75)},
      {"keypad 6, NumLock off", kKeypad6, 0, 0, kNone, "", Ext(77)},
      {"keypad 7, NumLock off", kKeypad7, 0, 0, kNone, "", Ext(71)},
      {"keypad 9, NumLock off", kKeypad9, 0, 0, kNone, "", Ext(73)},
      {"keypad 1, NumLock off", kKeypad1, 0, 0, kNone, "", Ext(79)},
      {"keypad 3, NumLock off", kKeypad3, 0, 0, kNone, "", Ext(81)},
      {"keypad 0, NumLock off", kKeypad0, 0, 0, kNone, "", Ext(82)},
      {"keypad period, NumLock off", kKeypadPeriod, 0, 0, kNone, "", Ext(83)},
      {"keypad period, NumLock on", kKeypadPeriod, 0, 0, kNone, ".", "."},
      {"keypad 5, NumLock off", kKeypad5, 0, 0, kNone, "", kDiscarded},
      {"Shift+keypad 8 with NumLock on gives Up", kKeypad8, 0, 0, kShift, "", Ext(72)},
      {"Ctrl+keypad 8", kKeypad8, 0, 0, kCtrl, "8", Ext(141)},
      {"Ctrl+keypad 5", kKeypad5, 0, 0, kCtrl, "", Ext(143)},
      // Keys that are no key press, or that the program never sees.
      {"Shift alone", kModifier, 0, 0, kShift, "", kNoKey},
      {"NumLock", kModifier, 0, 0, kNone, "", kNoKey},
      {"Ctrl+Break", kPause, 0, 0, kCtrl, "", kDiscarded},
      {"Pause", kPause, 0, 0, kNone, "", kDiscarded},
      {"unknown key without text", kUnknown, 0, 0, kNone, "", kDiscarded},
      {"unknown key with text", kUnknown, 0, 0, kNone, "x", "x"},
  };
}

// Spells bytes as decimal numbers, so zero bytes and control characters can be read in a failure:
// Up prints as "[0 72 ]".
std::string Printable(const std::optional<std::string>& text) {
  if (!text) return "(no key)";
  std::string out = "[";
  // Where char is signed, 0xE9 would print as -23 without the cast; with it the number is 233.
  for (const char c : *text) out += std::to_string(static_cast<unsigned char>(c)) + " ";
  return out + "]";
}

TEST(PcKeyTextTest, EveryKindOfPressGivesItsPcText) {
  for (const Press& press : Presses()) {
    // A fresh event for each row, so no flag or text carries over from the press before.
    PcKeyEvent event;
    event.key = press.key;
    event.scan_code = press.scan_code;
    event.layout_char = press.layout_char;
    event.shift = (press.modifiers & kShift) != 0;
    event.ctrl = (press.modifiers & kCtrl) != 0;
    event.alt = (press.modifiers & kAlt) != 0;
    // The right Alt rows set only this flag and leave alt false, so their fallback to Alt codes
    // has to come from altgr.
    event.altgr = (press.modifiers & kAltGr) != 0;
    event.text = press.text;
    // "(no key)" and "[]" differ, so a discarded press cannot pass for a missing one.
    EXPECT_EQ(Printable(PcKeyText(event)), Printable(press.expected)) << press.name;
  }
}

}  // namespace
