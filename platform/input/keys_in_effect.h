// The keys in effect, as the help, the window's title and the usage text tell them: the menus'
// keys under the key set and the player's bindings, the controller's, and the window's own keys
// from their one table (platform/input/window_keys.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_bindings.h"
#include "platform/input/window_keys.h"

// Which controls to tell of: the window's own keys or the page's, and a game controller's when
// one is in use.
struct HelpFor {
  KeyPlace place = KeyPlace::kWindow;
  bool controller = false;
};

// One control: the keys, then what they do.
struct HelpRow {
  std::string keys;
  std::string meaning;
};

// Whether a window key acts now: always, but for a free key that a binding has taken.
bool WindowKeyActs(const WindowKey& key, const KeyBindings& bindings);
// The names of the keys doing `action` at `place` now, in the table's order, parted by ", ".
std::string WindowActionKeys(WindowAction action, KeyPlace place, const KeyBindings& bindings);

// The keyboard's keys for the menus: a "move" row for each whole set of four directions (the
// arrows, the digits 8 2 4 6), a row for each other key that moves, then choosing and going back.
std::vector<HelpRow> MenuKeyRows(const KeyBindings& bindings);
// The same for a game controller's controls.
std::vector<HelpRow> PadRows(const KeyBindings& bindings);
// The window's or the page's own keys, a row an action.
std::vector<HelpRow> WindowKeyRows(KeyPlace place, const KeyBindings& bindings);

// The help: a heading, the menus' keys, the controller's, the window's own, the way out. Rows
// fit across the picture in the built-in font (kHelpColumns).
inline constexpr std::size_t kHelpColumns = 39;
std::vector<std::string> HelpRows(const HelpFor& help, const KeyBindings& bindings);
// The rows as one announcement: each row's keys and meaning, the rows parted by commas.
std::string HelpWords(const HelpFor& help, const KeyBindings& bindings);

// The window's title: how to move, choose and go back, and how to get the help.
std::string WindowTitle(const KeyBindings& bindings);

// The hint a window shows at start: how to get the help and how to leave.
std::string StartHint(const KeyBindings& bindings);
