// Bindings are looked up before the PC codes, so a bound key gives its text whatever the PC would
// have made of it; unbound keys fall through to PcKeyText unchanged.
#include "platform/input/key_bindings.h"

#include <algorithm>
#include <cctype>

#include "platform/host/terminal/shown_text.h"
#include "platform/input/window_keys.h"

namespace {

using enum PcKey;

// The bindings the backends apply, as a program set them at start-up.
struct {
  KeyBindings bindings;
} active = {};

struct NamedKey {
  std::string_view name;
  PcKey key;
};

constexpr NamedKey kNamedKeys[] = {
    {"Up", kUp},
    {"Down", kDown},
    {"Left", kLeft},
    {"Right", kRight},
    {"Enter", kEnter},
    {"Escape", kEscape},
    {"Backspace", kBackspace},
    {"Tab", kTab},
    {"Home", kHome},
    {"End", kEnd},
    {"PageUp", kPageUp},
    {"PageDown", kPageDown},
    {"Insert", kInsert},
    {"Delete", kDelete},
    {"F5", kF5},
    {"F6", kF6},
    {"F7", kF7},
    {"F8", kF8},
    {"F9", kF9},
    {"F10", kF10},
    {"Keypad0", kKeypad0},
    {"Keypad1", kKeypad1},
    {"Keypad2", kKeypad2},
    {"Keypad3", kKeypad3},
    {"Keypad4", kKeypad4},
    {"Keypad5", kKeypad5},
    {"Keypad6", kKeypad6},
    {"Keypad7", kKeypad7},
    {"Keypad8", kKeypad8},
    {"Keypad9", kKeypad9},
    {"KeypadPeriod", kKeypadPeriod},
    {"KeypadPlus", kKeypadPlus},
    {"KeypadMinus", kKeypadMinus},
    {"KeypadMultiply", kKeypadMultiply},
    {"KeypadDivide", kKeypadDivide},
    {"KeypadEnter", kKeypadEnter},
    {"Pause", kPause},
};

// Characters a settings line cannot give as a key name: the syntax takes "=" and ":" for the
// name's end, ";" and "#" for a comment, "[" for a section.
struct NamedCharacter {
  std::string_view name;
  char character;
};

constexpr NamedCharacter kNamedCharacters[] = {
    {"Equals", '='}, {"Semicolon", ';'}, {"Hash", '#'}, {"Colon", ':'}, {"LeftBracket", '['},
};

// The space bar is told by its position: its layout character is a blank on every layout.
constexpr std::uint8_t kSpaceScan = 57;
constexpr BoundKey kSpaceBar{kCharacter, ' '};

// Players who know arrow-key menus expect Enter to choose and Escape to go back; the keypad's
// Enter is an Enter key too.
const KeyBinding kModernBindings[] = {
    {{kUp, 0}, "8"},    {{kDown, 0}, "2"},   {{kLeft, 0}, "4"},
    {{kRight, 0}, "6"}, {{kEnter, 0}, "5"},  {{kKeypadEnter, 0}, "5"},
    {kSpaceBar, "5"},   {{kEscape, 0}, "+"}, {{kBackspace, 0}, "+"},
};

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool IsPrintableAscii(char c) {
  return c > ' ' && c < 0x7F;
}

BoundKey BoundKeyOfPress(const PcKeyEvent& event) {
  if (event.key != kCharacter) return {event.key, 0};
  if (event.scan_code == kSpaceScan) return kSpaceBar;
  return {kCharacter, event.layout_char};
}

bool IsKeypadNavigation(const PcKeyEvent& event) {
  return event.text.empty() && KeypadNavigationKey(event.key) != event.key;
}

}  // namespace

std::optional<KeyScheme> KeySchemeNamed(std::string_view name) {
  if (name == "pc") return KeyScheme::kPc;
  if (name == "modern") return KeyScheme::kModern;
  return std::nullopt;
}

KeyBindings KeyBindingsOf(KeyScheme scheme) {
  KeyBindings bindings;
  if (scheme == KeyScheme::kModern)
    bindings.bindings.assign(std::begin(kModernBindings), std::end(kModernBindings));
  return bindings;
}

std::optional<BoundKey> BoundKeyNamed(std::string_view name) {
  if (SameNameIgnoringCase(name, "Space")) return kSpaceBar;
  for (const NamedKey& named : kNamedKeys)
    if (SameNameIgnoringCase(name, named.name)) return BoundKey{named.key, 0};
  for (const NamedCharacter& named : kNamedCharacters)
    if (SameNameIgnoringCase(name, named.name)) return BoundKey{kCharacter, named.character};
  for (const PadControlEntry& control : PadControls())
    if (SameNameIgnoringCase(name, control.name))
      return BoundKey{kUnknown, 0, true, control.control};
  if (name.size() == 1 && IsPrintableAscii(name[0]))
    return BoundKey{kCharacter,
                    static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])))};
  return std::nullopt;
}

std::string BindKey(KeyBindings& bindings, std::string_view key_name, std::string_view text) {
  // The window acts on its keys itself and never passes them on, so a binding would never act;
  // a free key is the window's only while nothing binds it.
  if (const WindowKey* kept = WindowKeyNamed(key_name); kept && kept->free_key == kUnknown)
    return std::string(kept->name) + " is the window's own key (" +
           std::string(WindowActionMeaning(kept->action)) + ") and cannot be bound";
  const std::optional<BoundKey> key = BoundKeyNamed(key_name);
  if (!key) return "unknown key name \"" + ShownText(key_name) + "\"";
  if (text.size() != 1 || !IsPrintableAscii(text[0]))
    return "a key gives one printable character, not \"" + ShownText(text) + "\"";
  bindings.bindings.push_back({*key, std::string(text)});
  return {};
}

const std::string* BindingOf(const KeyBindings& bindings, const BoundKey& key) {
  for (auto it = bindings.bindings.rbegin(); it != bindings.bindings.rend(); ++it)
    if (it->key == key) return &it->text;
  return nullptr;
}

std::string BoundKeyName(const BoundKey& key) {
  if (key.on_pad) {
    for (const PadControlEntry& control : PadControls())
      if (control.control == key.pad) return std::string(control.name);
    return {};
  }
  if (key == kSpaceBar) return "Space";
  if (key.key != kCharacter) {
    for (const NamedKey& named : kNamedKeys)
      if (named.key == key.key) return std::string(named.name);
    return {};
  }
  for (const NamedCharacter& named : kNamedCharacters)
    if (named.character == key.character) return std::string(named.name);
  return std::string(1, key.character);
}

std::optional<std::string> BoundKeyText(const PcKeyEvent& event, const KeyBindings& bindings) {
  const bool combination = event.ctrl || event.alt || event.altgr;
  if (!combination && event.key != kModifier) {
    if (const std::string* text = BindingOf(bindings, BoundKeyOfPress(event))) return *text;
    if (IsKeypadNavigation(event)) {
      const BoundKey navigation{KeypadNavigationKey(event.key), 0};
      if (const std::string* text = BindingOf(bindings, navigation)) return *text;
    }
  }
  return PcKeyText(event);
}

std::string_view BoundPadText(PadControl control, const KeyBindings& bindings) {
  if (const std::string* text = BindingOf(bindings, BoundKey{kUnknown, 0, true, control}))
    return *text;
  return PadControlText(control);
}

void UseKeyBindings(const KeyBindings& bindings) {
  active.bindings = bindings;
}

const KeyBindings& CurrentKeyBindings() {
  return active.bindings;
}
