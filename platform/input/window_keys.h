// The keys the window and the page keep for themselves: one table, which the keyboard handling of
// both, the help, the refused bindings, the usage text and the window's title all read, so that
// what a key does and what is said of it cannot drift apart. These keys act on a first press
// only and never reach the menus.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/input/pc_keys.h"

enum class WindowAction : std::uint8_t {
  kHelp,
  kSpeech,
  kRepeat,
  kWholeScreen,
  kFullscreen,
  kScreenshot
};

// Where a key acts: in the desktop window, in the browser's page, or in both. The page leaves the
// browser's own keys (F11, F12, Print) to the browser.
enum class KeyPlace : std::uint8_t { kWindow, kPage, kBoth };

struct WindowKey {
  std::string_view name;  // as the help, the usage text and a refused binding spell it
  std::uint16_t hid_usage;
  bool with_alt;  // acts only with Alt held (Alt+Enter), and then whatever the key set says
  WindowAction action;
  KeyPlace place;
  // A key the menus have no use for in the PC key set, which players reach for first (Escape):
  // it acts only while no binding gives it a text, and may itself be bound. kUnknown for a key
  // the window always keeps.
  PcKey free_key = PcKey::kUnknown;
  std::string_view also_named = {};  // a second name a binding may use for it ("PrintScreen")
};

// Every window key, in the order the help lists them.
std::span<const WindowKey> WindowKeys();

// What an action does, in a few words ("speech on or off").
std::string_view WindowActionMeaning(WindowAction action);

// Whether a key acts at `place` (kWindow or kPage).
bool ActsAt(const WindowKey& key, KeyPlace place);

// The window key a press at `place` is, or nullptr for a key the program reads. A free key is
// found whatever the bindings say: platform/input/keys_in_effect.h tells whether it acts now.
const WindowKey* WindowKeyOfPress(std::uint16_t hid_usage, bool alt, KeyPlace place);

// The window key a binding names (either name, any case), or nullptr.
const WindowKey* WindowKeyNamed(std::string_view name);
