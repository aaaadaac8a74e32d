// Keys already held down when the window gets the keyboard focus (a key held in another window, or
// left held by a tool that stopped half-way) are not presses: the X server repeats a held key to
// whichever window has the focus, and each repeat would otherwise reach the menu as a new key.
#pragma once

#include <SDL.h>

// Asks SDL for the X events themselves, which say which keys were down as the focus came and
// which key each press is.
void WatchKeysHeldAtFocus();
// Notes what a window-system event says (SDL_SYSWMEVENT): the keys down at a focus, a key let go.
void NoteWindowSystemEvent(const SDL_SysWMmsg* message);
// Whether the key-down SDL queued right after the last window-system event is one of those keys,
// still held since the focus came; such a key counts again once it has been let go.
bool KeyDownWasHeldAtFocus();
