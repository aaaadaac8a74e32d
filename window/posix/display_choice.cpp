// On Linux SDL may reach an X server or a Wayland compositor; which are named decides what is
// asked of it.
#include <SDL.h>

#include <cstdlib>

#include "window/display_choice.h"

namespace {

bool Unset(const char* variable) {
  const char* value = std::getenv(variable);
  return value == nullptr || *value == '\0';
}

}  // namespace

// Without an X display named, Wayland is all that is left, and without its runtime folder the
// Wayland library can only print a complaint of its own: SDL is then not asked at all.
bool NoDisplayNamed() {
  return Unset("DISPLAY") && Unset("WAYLAND_DISPLAY") && Unset("XDG_RUNTIME_DIR") &&
         Unset("SDL_VIDEODRIVER");
}

// With only an X display named, Wayland cannot be reached, and asking for it would only add the
// Wayland library's own complaint to the one line a failure gives.
//
// In a Wayland session the window goes to Wayland itself rather than through XWayland, which SDL
// 2.26 picks when both are there: XWayland's picture is scaled again, and smoothed, on a scaled
// desktop, while Wayland's is drawn at the desktop's own pixels, with a title bar (libdecor's
// plugin) and full-screen as well. X11 stays the fallback, and the player's SDL_VIDEODRIVER wins.
void ChooseVideoDriver() {
  if (Unset("WAYLAND_DISPLAY") && Unset("XDG_RUNTIME_DIR"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (!Unset("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
}
