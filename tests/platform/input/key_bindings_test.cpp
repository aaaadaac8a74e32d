// BoundKeyText under the two schemes and the player's bindings, and the gamepad's texts.
#include "platform/input/key_bindings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/input/pad_keys.h"

namespace {

using enum PcKey;

// Two bytes, a NUL and then the code, so Ext(71) is the bytes 0 and 71. The brace list gives the
// string its length of two; built from a C string it would end at the NUL and be empty.
std::string Ext(int scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}
// One byte of the given value, whatever it is: Chr(9) is a tab, and Chr(23) is Ctrl+W, since 'w'
// is 119 and 119 - 96 = 23.
std::string Chr(int code) {
  return std::string(1, static_cast<char>(code));
}

// Modifiers are left as PcKeyEvent sets them, for the With functions below to add. For a keypad
// key the text tells the NumLock state: "8" means NumLock on, the default empty text means off.
PcKeyEvent Press(PcKey key, const char* text = "", std::uint8_t scan = 0, char layout = 0) {
  PcKeyEvent event;
  event.key = key;
  event.text = text;
  event.scan_code = scan;
  event.layout_char = layout;
  return event;
}
// Every letter carries the same scan code, so the cases can tell letters apart only by layout
// character and text. The two are given separately because modifiers change the text alone: 'w'
// comes with "W" under Shift and with "" under Ctrl.
PcKeyEvent Letter(char c, const char* text) {
  return Press(kCharacter, text, 17, c);
}
// Takes its event by value and returns the changed copy, so wrapping a shared event leaves the
// original as it was.
PcKeyEvent WithCtrl(PcKeyEvent event) {
  event.ctrl = true;
  return event;
}
PcKeyEvent WithAlt(PcKeyEvent event) {
  event.alt = true;
  return event;
}
PcKeyEvent WithShift(PcKeyEvent event) {
  event.shift = true;
  return event;
}

const PcKeyEvent kSpace = Press(kCharacter, " ", 57, ' ');

// In `expected`, nullopt and "" are different answers: a modifier pressed alone is nullopt, while
// keypad 5 with NumLock off is a key whose text is empty.
struct Case {
  const char* name;
  PcKeyEvent event;
  std::optional<std::string> expected;
};

// A mismatch does not stop the loop, so one run reports every wrong case by its name.
void ExpectTexts(const KeyBindings& bindings, const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(BoundKeyText(c.event, bindings), c.expected) << c.name;
}

// Expected values come from PcKeyText, not from literals: this proves that the scheme changes
// nothing, not that the PC texts themselves are right. The list includes the arrows, Enter, Escape
// and Space, which the modern scheme does change.
TEST(KeyBindingsTest, PcSchemeIsThePcKeyboard) {
  const KeyBindings pc = KeyBindingsOf(KeyScheme::kPc);
  const std::vector<PcKeyEvent> presses = {
      Press(kUp),       Press(kEnter),        Press(kEscape),       Press(kBackspace),
      kSpace,           Press(kKeypad8),      Press(kKeypad8, "8"), Press(kKeypadEnter),
      Letter('w', "w"), WithCtrl(Press(kUp)), Press(kModifier),     Press(kF12),
  };
  for (const PcKeyEvent& press : presses) EXPECT_EQ(BoundKeyText(press, pc), PcKeyText(press));
}

// Ctrl and Alt take a key out of the menu mapping, but Shift does not: Up and Shift+Up both give
// "8", while Ctrl+Up stays the two bytes 0 and 141.
TEST(KeyBindingsTest, ModernSchemeGivesTheMenuKeys) {
  ExpectTexts(KeyBindingsOf(KeyScheme::kModern),
              {
                  {"Up", Press(kUp), "8"},
                  {"Down", Press(kDown), "2"},
                  {"Left", Press(kLeft), "4"},
                  {"Right", Press(kRight), "6"},
                  {"Shift+Up", WithShift(Press(kUp)), "8"},
                  {"Enter", Press(kEnter), "5"},
                  {"keypad Enter", Press(kKeypadEnter), "5"},
                  {"Space", kSpace, "5"},
                  {"Escape", Press(kEscape), "+"},
                  {"Backspace", Press(kBackspace), "+"},
                  {"keypad 2, NumLock off: Down", Press(kKeypad2), "2"},
                  {"keypad 4, NumLock on: its digit", Press(kKeypad4, "4"), "4"},
                  {"keypad 5, NumLock off: still nothing", Press(kKeypad5), ""},
                  // Everything else as on the PC.
                  {"Ctrl+Up keeps its code", WithCtrl(Press(kUp)), Ext(141)},
                  {"Alt+Enter keeps its code", WithAlt(Press(kEnter)), Ext(28)},
                  {"Tab", Press(kTab), Chr(9)},
                  {"Home", Press(kHome), Ext(71)},
                  {"letter", Letter('q', "q"), "q"},
                  {"modifier alone", Press(kModifier), std::nullopt},
              });
}

// A binding wins over both the scheme and the key's own text: Up gives "5" instead of the modern
// "8", and Keypad8 gives "2" even when NumLock makes its text "8". A bound letter goes by its
// layout character, so Shift's "W" still finds the binding, while Ctrl bypasses it.
TEST(KeyBindingsTest, PlayerBindingsOverrideTheScheme) {
  KeyBindings bindings = KeyBindingsOf(KeyScheme::kModern);
  // BindKey returns its error message, empty on success. The assertion ends the test at a refused
  // binding, because the cases below depend on all four.
  for (const auto& [name, text] : std::vector<std::pair<const char*, const char*>>{
           {"W", "8"}, {"up", "5"}, {"Keypad8", "2"}, {"Space", "+"}})
    ASSERT_EQ(BindKey(bindings, name, text), "") << name;
  ExpectTexts(bindings,
              {
                  {"bound letter", Letter('w', "w"), "8"},
                  {"bound letter with Shift", WithShift(Letter('w', "W")), "8"},
                  {"bound letter with Ctrl keeps Ctrl+W", WithCtrl(Letter('w', "")), Chr(23)},
                  {"Up rebound", Press(kUp), "5"},
                  {"keypad key bound itself, NumLock off", Press(kKeypad8), "2"},
                  {"keypad key bound itself, NumLock on", Press(kKeypad8, "8"), "2"},
                  {"Space rebound", kSpace, "+"},
                  {"Down still modern", Press(kDown), "2"},
                  {"other letter", Letter('s', "s"), "s"},
              });
}

TEST(KeyBindingsTest, BadBindingsAreRefusedAndChangeNothing) {
  struct Bad {
    const char* key;
    const char* text;
    const char* error;
  };
  // Messages quote the rejected input escaped, so a tab appears as a backslash and a t. Reserved
  // keys are reported under one fixed spelling: "f12" as F12, "PrintScreen" as Print.
  for (const Bad& bad : std::vector<Bad>{
           {"Upp", "8", "unknown key name \"Upp\""},
           {"", "8", "unknown key name \"\""},
           {"F13", "8", "unknown key name \"F13\""},
           {"Up", "88", "a key gives one printable character, not \"88\""},
           {"Up", "", "a key gives one printable character, not \"\""},
           {"Up", "\t", "a key gives one printable character, not \"\\t\""},
           {"Up\x1b", "8", "unknown key name \"Up\\x1B\""},
           // The window acts on these itself: a binding would never be seen.
           {"F11", "8", "F11 is the window's own key (full-screen or not) and cannot be bound"},
           {"f12", "8", "F12 is the window's own key (screenshot) and cannot be bound"},
           {"PRINT", "8", "Print is the window's own key (screenshot) and cannot be bound"},
           {"PrintScreen", "8", "Print is the window's own key (screenshot) and cannot be bound"},
           {"F1", "5", "F1 is the window's own key (the help) and cannot be bound"},
           {"f2", "5", "F2 is the window's own key (speech on or off) and cannot be bound"},
           {"F3", "5", "F3 is the window's own key (say it again in full) and cannot be bound"},
       }) {
    // Fresh for each row, so the emptiness check below speaks for that row's refusal alone.
    KeyBindings bindings;
    EXPECT_EQ(BindKey(bindings, bad.key, bad.text), bad.error) << bad.key << " " << bad.text;
    EXPECT_TRUE(bindings.bindings.empty());
  }
}

// The characters a settings line cannot start a name with have names of their own; every name,
// the controller's included, is taken in any case.
TEST(KeyBindingsTest, KeyNamesInAnyCase) {
  // Letters are stored in lower case, so "W" yields 'w', matching the layout character of a press.
  // Controller names leave the key kUnknown and the character 0, and set the flag that makes the
  // control count.
  const std::vector<std::pair<const char*, BoundKey>> names = {
      {"Equals", {kCharacter, '='}},
      {"semicolon", {kCharacter, ';'}},
      {"HASH", {kCharacter, '#'}},
      {"Colon", {kCharacter, ':'}},
      {"LeftBracket", {kCharacter, '['}},
      {"]", {kCharacter, ']'}},
      {"W", {kCharacter, 'w'}},
      {"sPaCe", {kCharacter, ' '}},
      {"pageup", {kPageUp, 0}},
      {"F10", {kF10, 0}},
      {"PadA", {kUnknown, 0, true, PadControl::kSouth}},
      {"padstart", {kUnknown, 0, true, PadControl::kStart}},
      {"PADLEFT", {kUnknown, 0, true, PadControl::kLeft}},
  };
  for (const auto& [name, key] : names) EXPECT_EQ(BoundKeyNamed(name), key) << name;
  // Near misses: a name must match whole, so "Equal" does not find "Equals", and a text of two
  // characters such as "ab" is not taken for its first one.
  for (const char* unknown : {"Pad", "PadZ", "Equal", "F13", "ab"})
    EXPECT_EQ(BoundKeyNamed(unknown), std::nullopt) << unknown;

  // Carries a named character through to a press: "Hash" must be found by an event whose layout
  // character is '#'.
  KeyBindings bindings;
  ASSERT_EQ(BindKey(bindings, "Hash", "5"), "");
  EXPECT_EQ(BoundKeyText(Press(kCharacter, "#", 43, '#'), bindings), "5");
}

// A controller's control gives its binding, else the shared pad table's text.
TEST(KeyBindingsTest, PadControlsCanBeBound) {
  // No scheme is applied here, so the unbound controls below show the pad table's own texts.
  KeyBindings bindings;
  ASSERT_EQ(BindKey(bindings, "PadX", "+"), "");
  ASSERT_EQ(BindKey(bindings, "PadA", "8"), "");
  EXPECT_EQ(BoundPadText(PadControl::kWest, bindings), "+");
  EXPECT_EQ(BoundPadText(PadControl::kSouth, bindings), "8");
  EXPECT_EQ(BoundPadText(PadControl::kEast, bindings), "+");  // unbound: its own text
  EXPECT_EQ(BoundPadText(PadControl::kNorth, bindings), "");  // unbound and gives nothing
  // A pad binding is no key binding: the keyboard's keys are untouched.
  EXPECT_EQ(BoundKeyText(Letter('x', "x"), bindings), "x");
}

TEST(KeyBindingsTest, SchemesByName) {
  EXPECT_EQ(KeySchemeNamed("pc"), KeyScheme::kPc);
  EXPECT_EQ(KeySchemeNamed("modern"), KeyScheme::kModern);
  EXPECT_EQ(KeySchemeNamed("arrows"), std::nullopt);
}

TEST(PadKeysTest, StandardGamepadButtonsGiveTheMenuKeys) {
  const std::vector<std::pair<int, std::string_view>> buttons = {
      {0, "5"},  {1, "+"}, {8, "+"}, {12, "8"}, {13, "2"}, {14, "4"},
      {15, "6"}, {2, ""},  {3, ""},  {9, ""},   {16, ""}};
  // An empty text still requires a control: button 2 is known but gives nothing, whereas the
  // indices further down have no control at all.
  for (const auto& [index, text] : buttons) {
    const std::optional<PadControl> control = PadControlOfStandardButton(index);
    // Must end the test when empty, since the next line dereferences it.
    ASSERT_TRUE(control) << index;
    EXPECT_EQ(PadControlText(*control), text) << index;
  }
  for (int unused : {6, 7, 17, -1}) EXPECT_EQ(PadControlOfStandardButton(unused), std::nullopt);
  // Each control once, at a button of its own, under a name of its own.
  for (const PadControlEntry& a : PadControls())
    for (const PadControlEntry& b : PadControls())
      if (&a != &b) {
        // Entries are told apart by address, which needs PadControls() to hand out the same
        // storage on both calls; with copies, an entry would be compared with itself and fail.
        EXPECT_NE(a.control, b.control) << a.name;
        EXPECT_NE(a.standard_button, b.standard_button) << a.name;
        EXPECT_NE(a.name, b.name);
      }
}

}  // namespace
