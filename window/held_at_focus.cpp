// The X server tells a window which keys are down as it gets the focus (a KeymapNotify event right
// after FocusIn) and which key each press is (its keycode). A press whose key was down at the
// focus and has not been let go since is the server repeating that key, never the player pressing
// it here. SDL queues its window-system event for an X event before the key-down it makes of it,
// so the key-down that follows is the one the note is for.
#include "window/held_at_focus.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <bitset>

namespace {

constexpr int kKeycodes = 256;

struct {
  std::bitset<kKeycodes> held_at_focus;
  bool next_key_down_held = false;
} focus_keys = {};

bool IsHeld(unsigned keycode) {
  return keycode < kKeycodes && focus_keys.held_at_focus.test(keycode);
}

}  // namespace

void WatchKeysHeldAtFocus() {
  focus_keys = {};
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void NoteWindowSystemEvent(const SDL_SysWMmsg* message) {
  focus_keys.next_key_down_held = false;
  if (message == nullptr || message->subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message->msg.x11.event;
  switch (event.type) {
    case KeymapNotify:
      // The first byte, keycodes 0 to 7, is never sent: no key has those codes.
      focus_keys.held_at_focus.reset();
      for (int keycode = 8; keycode < kKeycodes; ++keycode)
        if ((event.xkeymap.key_vector[keycode / 8] >> (keycode % 8)) & 1)
          focus_keys.held_at_focus.set(keycode);
      break;
    case KeyPress:
      focus_keys.next_key_down_held = IsHeld(event.xkey.keycode);
      break;
    case KeyRelease:
      if (IsHeld(event.xkey.keycode)) focus_keys.held_at_focus.reset(event.xkey.keycode);
      break;
    case FocusOut:
      focus_keys.held_at_focus.reset();
      break;
    default:
      break;
  }
}

bool KeyDownWasHeldAtFocus() {
  const bool held = focus_keys.next_key_down_held;
  focus_keys.next_key_down_held = false;
  return held;
}
