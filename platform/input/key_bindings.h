// Key texts beyond the PC keyboard's own: the optional modern scheme (arrows, Enter, Escape) and
// keys the player binds to a text, over PcKeyText. Every backend that describes presses as
// PcKeyEvent turns them into queue texts here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/pad_keys.h"
#include "platform/input/pc_keys.h"

// kPc is the PC keyboard exactly; kModern adds the arrows, Enter, Space, Escape and Backspace.
enum class KeyScheme : std::uint8_t { kPc, kModern };

// A key as a binding names it: a key without a character by its PcKey, a character key by the
// lower-case character its layout puts on it (space for the space bar), so bindings follow the
// labels on the player's keyboard; or a game controller's control.
struct BoundKey {
  PcKey key = PcKey::kUnknown;
  char character = 0;   // kCharacter only
  bool on_pad = false;  // a controller's control `pad`, with key kUnknown
  PadControl pad = PadControl::kUp;

  friend bool operator==(const BoundKey&, const BoundKey&) = default;
};

struct KeyBinding {
  BoundKey key;
  std::string text;
};

// Later bindings of the same key replace earlier ones.
struct KeyBindings {
  std::vector<KeyBinding> bindings;
};

// "pc" or "modern"; nullopt for any other name.
std::optional<KeyScheme> KeySchemeNamed(std::string_view name);
// The bindings a scheme starts from: none for kPc.
KeyBindings KeyBindingsOf(KeyScheme scheme);

// Key names, any case: Up, Down, Left, Right, Enter, Escape, Backspace, Tab, Space, Home, End,
// PageUp, PageDown, Insert, Delete, F5 to F10, Keypad0 to Keypad9, KeypadPeriod, KeypadPlus,
// KeypadMinus, KeypadMultiply, KeypadDivide, KeypadEnter, Pause; Equals, Semicolon, Hash, Colon
// and LeftBracket for the characters a settings line cannot start with; one printable character
// for the key that has it; and the controller's PadUp, PadA, ... (platform/input/pad_keys.h).
// Nullopt for anything else, the window's own keys (platform/input/window_keys.h) included.
std::optional<BoundKey> BoundKeyNamed(std::string_view name);
// The name BoundKeyNamed takes for `key` ("Up", "w", "Space", "Equals", "PadA").
std::string BoundKeyName(const BoundKey& key);

// Binds the named key to `text`, one printable ASCII character. Returns what is wrong, or empty
// text when the binding was made; a key the window keeps for itself is refused as such; a free one
// (Escape) may be bound.
std::string BindKey(KeyBindings& bindings, std::string_view key_name, std::string_view text);

// The queue text of a press, as PcKeyText gives it, unless the key is bound: then its binding.
// Bindings act on presses without Ctrl, Alt or AltGr (Shift does not matter), so every
// combination keeps its PC code. A keypad digit with NumLock off counts as the navigation key it
// then is (Keypad8 as Up), unless the keypad key itself is bound.
std::optional<std::string> BoundKeyText(const PcKeyEvent& event, const KeyBindings& bindings);

// The text the last binding of `key` gives, or nullptr while it is not bound.
const std::string* BindingOf(const KeyBindings& bindings, const BoundKey& key);

// What a controller's control gives: its binding, else its own text (empty for nothing).
std::string_view BoundPadText(PadControl control, const KeyBindings& bindings);

// The bindings the display backends apply to every press; the PC keyboard's (none) until a
// program sets them at start-up.
void UseKeyBindings(const KeyBindings& bindings);
const KeyBindings& CurrentKeyBindings();
