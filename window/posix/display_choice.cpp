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
void ChooseVideoDriver() {
  if (Unset("WAYLAND_DISPLAY") && Unset("XDG_RUNTIME_DIR"))
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}
