// PcKeyText: what each kind of key press puts on the key queue, as a table of presses; and the
// keys at each HID usage, with the key press built from a usage and the modifiers held.
#include "platform/input/pc_keys.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <optional>
#include <string>
#include <vector>

namespace {

enum Modifiers : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4, kAltGr = 8 };

struct Press {
  const char* name;
  PcKey key;
  std::uint8_t scan_code;
  char layout_char;
  unsigned modifiers;
  const char* text;
  std::optional<std::string> expected;
};

std::string Ext(int scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}
std::string Chr(int code) {
  return std::string(1, static_cast<char>(code));
}
const std::optional<std::string> kNoKey = std::nullopt;
const std::string kDiscarded;

std::vector<Press> Presses() {
  using enum PcKey;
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

std::string Printable(const std::optional<std::string>& text) {
  if (!text) return "(no key)";
  std::string out = "[";
  for (const char c : *text) out += std::to_string(static_cast<unsigned char>(c)) + " ";
  return out + "]";
}

TEST(PcKeyTextTest, EveryKindOfPressGivesItsPcText) {
  for (const Press& press : Presses()) {
    PcKeyEvent event;
    event.key = press.key;
    event.scan_code = press.scan_code;
    event.layout_char = press.layout_char;
    event.shift = (press.modifiers & kShift) != 0;
    event.ctrl = (press.modifiers & kCtrl) != 0;
    event.alt = (press.modifiers & kAlt) != 0;
    event.altgr = (press.modifiers & kAltGr) != 0;
    event.text = press.text;
    EXPECT_EQ(Printable(PcKeyText(event)), Printable(press.expected)) << press.name;
  }
}

// ---- Keys by HID usage ----

struct CharacterKey {
  std::uint16_t usage;
  int linux_key_code;
};

// Linux's key codes for the main block are the PC set-1 scan codes, so they are an independent
// record of which scan code each usage's key has.
TEST(PcKeyOfHidUsageTest, CharacterKeysHaveThePcScanCodeOfTheirPosition) {
  const CharacterKey keys[] = {
      {0x04, KEY_A},
      {0x05, KEY_B},
      {0x06, KEY_C},
      {0x07, KEY_D},
      {0x08, KEY_E},
      {0x09, KEY_F},
      {0x0A, KEY_G},
      {0x0B, KEY_H},
      {0x0C, KEY_I},
      {0x0D, KEY_J},
      {0x0E, KEY_K},
      {0x0F, KEY_L},
      {0x10, KEY_M},
      {0x11, KEY_N},
      {0x12, KEY_O},
      {0x13, KEY_P},
      {0x14, KEY_Q},
      {0x15, KEY_R},
      {0x16, KEY_S},
      {0x17, KEY_T},
      {0x18, KEY_U},
      {0x19, KEY_V},
      {0x1A, KEY_W},
      {0x1B, KEY_X},
      {0x1C, KEY_Y},
      {0x1D, KEY_Z},
      {0x1E, KEY_1},
      {0x1F, KEY_2},
      {0x20, KEY_3},
      {0x21, KEY_4},
      {0x22, KEY_5},
      {0x23, KEY_6},
      {0x24, KEY_7},
      {0x25, KEY_8},
      {0x26, KEY_9},
      {0x27, KEY_0},
      {0x2C, KEY_SPACE},
      {0x2D, KEY_MINUS},
      {0x2E, KEY_EQUAL},
      {0x2F, KEY_LEFTBRACE},
      {0x30, KEY_RIGHTBRACE},
      {0x31, KEY_BACKSLASH},
      {0x33, KEY_SEMICOLON},
      {0x34, KEY_APOSTROPHE},
      {0x35, KEY_GRAVE},
      {0x36, KEY_COMMA},
      {0x37, KEY_DOT},
      {0x38, KEY_SLASH},
      {0x64, KEY_102ND},
      // The ISO key left of Enter sits where the PC's backslash key is.
      {0x32, KEY_BACKSLASH},
  };
  for (const CharacterKey& key : keys) {
    SCOPED_TRACE(testing::Message() << "usage 0x" << std::hex << key.usage);
    EXPECT_EQ(PcKeyOfHidUsage(key.usage), PcKey::kCharacter);
    EXPECT_EQ(PcScanCodeOfHidUsage(key.usage), key.linux_key_code);
  }
}

struct NamedKey {
  std::uint16_t usage;
  PcKey key;
};

TEST(PcKeyOfHidUsageTest, OtherKeysAreNamedModifiersOrUnknown) {
  using enum PcKey;
  const NamedKey keys[] = {
      {0x28, kEnter},
      {0x29, kEscape},
      {0x2A, kBackspace},
      {0x2B, kTab},
      {0x3A, kF1},
      {0x3B, kF2},
      {0x3C, kF3},
      {0x3D, kF4},
      {0x3E, kF5},
      {0x3F, kF6},
      {0x40, kF7},
      {0x41, kF8},
      {0x42, kF9},
      {0x43, kF10},
      {0x44, kF11},
      {0x45, kF12},
      {0x48, kPause},
      {0x49, kInsert},
      {0x4A, kHome},
      {0x4B, kPageUp},
      {0x4C, kDelete},
      {0x4D, kEnd},
      {0x4E, kPageDown},
      {0x4F, kRight},
      {0x50, kLeft},
      {0x51, kDown},
      {0x52, kUp},
      {0x54, kKeypadDivide},
      {0x55, kKeypadMultiply},
      {0x56, kKeypadMinus},
      {0x57, kKeypadPlus},
      {0x58, kKeypadEnter},
      {0x59, kKeypad1},
      {0x5A, kKeypad2},
      {0x5B, kKeypad3},
      {0x5C, kKeypad4},
      {0x5D, kKeypad5},
      {0x5E, kKeypad6},
      {0x5F, kKeypad7},
      {0x60, kKeypad8},
      {0x61, kKeypad9},
      {0x62, kKeypad0},
      {0x63, kKeypadPeriod},
      // Caps Lock, Scroll Lock, Num Lock, then left and right Ctrl, Shift, Alt and GUI.
      {0x39, kModifier},
      {0x47, kModifier},
      {0x53, kModifier},
      {0xE0, kModifier},
      {0xE1, kModifier},
      {0xE2, kModifier},
      {0xE3, kModifier},
      {0xE4, kModifier},
      {0xE5, kModifier},
      {0xE6, kModifier},
      {0xE7, kModifier},
      // No key, Print Screen, the Application key, keypad "=", past the modifiers, and beyond the
      // keyboard page's usages altogether.
      {0x00, kUnknown},
      {0x46, kUnknown},
      {0x65, kUnknown},
      {0x67, kUnknown},
      {0xE8, kUnknown},
      {0x101, kUnknown},
      {0xFFFF, kUnknown},
  };
  for (const NamedKey& key : keys) {
    SCOPED_TRACE(testing::Message() << "usage 0x" << std::hex << key.usage);
    EXPECT_EQ(PcKeyOfHidUsage(key.usage), key.key);
    EXPECT_EQ(PcScanCodeOfHidUsage(key.usage), 0);
  }
  EXPECT_EQ(kHidUsageRightAlt, 0xE6);
}

// PcKeyText reads the scan code only for character keys and needs it for every one of them.
TEST(PcKeyOfHidUsageTest, ExactlyTheCharacterKeysHaveScanCodes) {
  for (int usage = 0; usage <= 0x1FF; ++usage) {
    const auto at = static_cast<std::uint16_t>(usage);
    EXPECT_EQ(PcScanCodeOfHidUsage(at) != 0, PcKeyOfHidUsage(at) == PcKey::kCharacter)
        << "usage 0x" << std::hex << usage;
  }
}

struct Layout {
  char32_t layout_character;
  char layout_char;
};

TEST(PcKeyEventOfHidUsageTest, OnlyAnAsciiLayoutCharacterCounts) {
  const Layout layouts[] = {
      {U'q', 'q'}, {U'~', '~'},    {U' ', ' '},     {0, 0},
      {0x7F, 0},   {U'\u00E9', 0}, {0x4000003A, 0},  // how SDL names F1: its scancode with bit 30
                                                     // set
  };
  for (const Layout& layout : layouts) {
    const PcKeyEvent event = PcKeyEventOfHidUsage(0x14, layout.layout_character, {});
    EXPECT_EQ(event.layout_char, layout.layout_char)
        << "U+" << std::hex << static_cast<unsigned>(layout.layout_character);
  }
}

struct Held {
  const char* name;
  HeldModifiers held;
  bool shift, ctrl, alt, altgr;
};

TEST(PcKeyEventOfHidUsageTest, RightAltIsAltGrOnlyWithoutLeftAlt) {
  const Held cases[] = {
      {"none", {}, false, false, false, false},
      {"Shift and Ctrl", {.shift = true, .ctrl = true}, true, true, false, false},
      {"left Alt", {.left_alt = true}, false, false, true, false},
      {"right Alt", {.right_alt = true}, false, false, false, true},
      {"both Alts", {.left_alt = true, .right_alt = true}, false, false, true, false},
  };
  for (const Held& held : cases) {
    const PcKeyEvent event = PcKeyEventOfHidUsage(0x14, U'q', held.held, "q");
    SCOPED_TRACE(held.name);
    EXPECT_EQ(event.shift, held.shift);
    EXPECT_EQ(event.ctrl, held.ctrl);
    EXPECT_EQ(event.alt, held.alt);
    EXPECT_EQ(event.altgr, held.altgr);
    EXPECT_EQ(event.text, "q");
  }
}

// The physical key decides Alt combinations, the layout Ctrl ones: the key at Q's place on a
// French layout types "a", so Alt gives Q's scan code and Ctrl gives Ctrl+A.
TEST(PcKeyEventOfHidUsageTest, AltFollowsThePositionAndCtrlTheLayout) {
  EXPECT_EQ(PcKeyText(PcKeyEventOfHidUsage(0x14, U'a', {.left_alt = true}, "a")), Ext(16));
  EXPECT_EQ(PcKeyText(PcKeyEventOfHidUsage(0x14, U'a', {.ctrl = true})), Chr(1));
  EXPECT_EQ(PcKeyText(PcKeyEventOfHidUsage(0x60, 0, {})), Ext(72));  // keypad 8, NumLock off
  EXPECT_EQ(PcKeyText(PcKeyEventOfHidUsage(0xE1, 0, {.shift = true})), kNoKey);
}

}  // namespace
