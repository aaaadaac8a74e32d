// Windows marks the presses it repeats itself (SDL's repeat flag), and a key held while the
// window gets the focus sends no press of its own, so nothing is noted here.
#include "window/held_at_focus.h"

void WatchKeysHeldAtFocus() {}

void NoteWindowSystemEvent(const SDL_SysWMmsg*) {}

bool KeyDownWasHeldAtFocus() {
  return false;
}
