// Turns one key press, described without any windowing library, into the text a PC keyboard
// hands a program: one character, or code 0 and the BIOS scan code, or a key to discard. Keys are
// named by their USB HID keyboard usage (page 0x07), the position codes SDL and browsers report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The keys that need telling apart; every key that gives a character in the main block is
// kCharacter and is told apart by its scan code and layout character instead.
enum class PcKey : std::uint8_t {
  kUnknown,   // a key the PC has no code for: its text counts, else it is discarded
  kModifier,  // Shift, Ctrl, Alt, AltGr and the lock keys: never a key press by themselves
  kCharacter,
  kEnter,
  kEscape,
  kBackspace,
  kTab,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kKeypad0,
  kKeypad1,
  kKeypad2,
  kKeypad3,
  kKeypad4,
  kKeypad5,
  kKeypad6,
  kKeypad7,
  kKeypad8,
  kKeypad9,
  kKeypadPeriod,
  kKeypadPlus,
  kKeypadMinus,
  kKeypadMultiply,
  kKeypadDivide,
  kKeypadEnter,
  kPause,  // Pause/Break; with Ctrl it is Ctrl+Break
};

struct PcKeyEvent {
  PcKey key = PcKey::kUnknown;
  // For kCharacter: the PC set-1 scan code of the physical key (Q is 16, 1 is 2, space 57).
  std::uint8_t scan_code = 0;
  // For kCharacter: the character the current layout puts on the key without Shift, lower case
  // ASCII, or 0 when it has none. Ctrl combinations follow the layout, Alt ones the position.
  char layout_char = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;    // left Alt
  bool altgr = false;  // right Alt, which is AltGr on layouts that have one
  // The text the key produced (UTF-8), empty when it produced none. With NumLock off the keypad's
  // digit keys produce none, which is how they are told from their NumLock-on selves.
  std::string_view text;
};

// The key's text for the key queue: nullopt when the key is no key press at all (a modifier
// alone), empty text for a key to discard, else one character or code 0 and a scan code.
std::optional<std::string> PcKeyText(const PcKeyEvent& event);

// What a keypad digit or the keypad's period is with NumLock off (Keypad8 is Up, the centre key
// Keypad5 is kUnknown); every other key is itself.
PcKey KeypadNavigationKey(PcKey key);

// ---- Keys by their USB HID keyboard usage ----

// Right Alt's usage. SDL reports AltGr on some X layouts as a "Mode" key beyond the usages; that
// key is this one.
constexpr std::uint16_t kHidUsageRightAlt = 0xE6;

// The PC key at a usage; kUnknown for usages the PC keyboard lacks (Print Screen, keypad "=",
// media keys) and for anything beyond the keyboard page's usages.
PcKey PcKeyOfHidUsage(std::uint16_t usage);
// The PC set-1 scan code of the character key at a usage (Q is 16, space 57), else 0.
std::uint8_t PcScanCodeOfHidUsage(std::uint16_t usage);

// The modifier keys held with a key, as the host reports them.
struct HeldModifiers {
  bool shift = false;
  bool ctrl = false;
  bool left_alt = false;
  bool right_alt = false;
};

// A key press at a usage. `layout_character` is the Unicode character the layout puts on the key
// without Shift, 0 when it has none; only ASCII counts. Right Alt is AltGr unless left Alt is held
// too. `text` must outlive the event.
PcKeyEvent PcKeyEventOfHidUsage(std::uint16_t usage, char32_t layout_character,
                                const HeldModifiers& held, std::string_view text = {});
