// The window's own keys in a replay (--window-keys): an extended key (0 and a scan code) that the
// window keeps for itself does there what it does in the window, as far as it is more than the
// window's picture: the help's words, speech on or off, the repeat and the whole screen are said;
// full-screen and the screenshots do nothing. None of them reaches the menus.
#pragma once

#include <string_view>

#include "platform/input/window_keys.h"

// The window key `key` is (its text as the keyboard gives it), or nullptr for a key of the
// program's.
const WindowKey* ReplayedWindowKey(std::string_view key);
// Does what the window key does, as far as the replay can.
void ActAsTheWindow(const WindowKey& key);
