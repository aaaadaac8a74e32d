// On Linux SDL may reach an X server or a Wayland compositor; which are named decides what is
// asked of it.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "window/display_choice.h"
#include "window/posix/display_probe.h"

namespace {

bool Unset(const char* variable) {
  const char* value = std::getenv(variable);
  return value == nullptr || *value == '\0';
}

// A server that has not answered a connection by then is taken for none: stopped, or a socket
// that never replies. A slow remote one answers well within it.
constexpr int kXAnswer_ms = 4000;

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

// Only where X11 is what SDL will be asked for: a Wayland session's window does not need it.
std::string DisplayNotAnswering() {
  if (Unset("DISPLAY") || !Unset("WAYLAND_DISPLAY") || XDisplayAnswersWithin(kXAnswer_ms))
    return "";
  return std::string("the X display at DISPLAY=") + std::getenv("DISPLAY") + " does not answer";
}
