// The window opens as the player left it: full-screen or not, the windowed size and place, and
// speech on or off (F2), read from the state file (platform/options/window_memory.h) unless the
// command line or the settings file chose; a place on no display there is now is left to the
// centre.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/options/window_memory.h"
#include "platform/options/window_settings.h"
#include "platform/present/letterbox.h"
#include "platform/speech/narration.h"
#include "window/backend_internal.h"

namespace window_backend {

namespace {

std::vector<WindowRect> DisplayBounds() {
  std::vector<WindowRect> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int index = 0; index < count; ++index) {
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(index, &bounds) == 0)
      displays.push_back(WindowRect{bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return displays;
}

// A window centred by SDL has no place of its own yet; the first display's centre stands for it.
SDL_Point PlaceOf(const SDL_Rect& windowed) {
  SDL_Point place{windowed.x, windowed.y};
  SDL_Rect bounds{0, 0, 0, 0};
  if (SDL_WINDOWPOS_ISCENTERED(windowed.x) || SDL_WINDOWPOS_ISCENTERED(windowed.y)) {
    SDL_GetDisplayBounds(0, &bounds);
    place =
        SDL_Point{bounds.x + (bounds.w - windowed.w) / 2, bounds.y + (bounds.h - windowed.h) / 2};
  }
  return place;
}

// F2's choice of the last run, unless this run's options chose; the level it comes back on at too.
void UseRememberedSpeech(const std::optional<RememberedSpeech>& kept) {
  if (kept && !CurrentWindowSettings().speech_chosen) {
    SetNarrationLevel(kept->level);
    if (!kept->on) SetNarrationLevel(NarrationLevel::kOff);
  }
  window_state.opened_speaking = CurrentNarrationLevel() != NarrationLevel::kOff;
}

}  // namespace

bool OnWayland() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "wayland") == 0;
}

// Wayland does not tell a window where it is, nor let it choose: only its size is kept there.
void UseRememberedWindow() {
  const WindowSettings& settings = CurrentWindowSettings();
  const std::string path = WindowMemoryPath();
  std::string unused;
  const std::optional<RememberedWindow> kept = ReadRememberedWindow(path, &unused);
  UseRememberedSpeech(kept ? kept->speech : std::nullopt);
  if (settings.mode_chosen && settings.size_chosen) return;
  // Said once: the file is written over when the window closes.
  if (!unused.empty()) {
    std::fprintf(stderr, "fieldmenu: the window's last size and place not used: %s: %s\n",
                 path.c_str(), unused.c_str());
    std::fflush(stderr);
  }
  if (!kept) return;
  if (!settings.mode_chosen) window_state.fullscreen = kept->fullscreen;
  const WindowRect& place = kept->windowed;
  if (settings.size_chosen || place.width <= 0) return;
  const WindowSize smallest = SmallestWindowSize(settings.aspect);
  window_state.windowed = SDL_Rect{place.x, place.y, std::max(place.width, smallest.width),
                                   std::max(place.height, smallest.height)};
  if (!kept->placed || OnWayland() || !PlaceIsOnSomeDisplay(place, DisplayBounds()))
    window_state.windowed.x = window_state.windowed.y = static_cast<int>(SDL_WINDOWPOS_CENTERED);
}

// What the command line or the settings file chose for this run stays this run's: only what the
// player changed from it replaces what was kept before.
void KeepWindowShape() {
  const WindowSettings& settings = CurrentWindowSettings();
  const std::string path = WindowMemoryPath();
  const RememberedWindow before = ReadRememberedWindow(path).value_or(RememberedWindow{});
  RememberedWindow left;
  left.fullscreen = window_state.fullscreen;
  left.placed = !OnWayland();
  if (settings.mode_chosen && window_state.fullscreen == window_state.opened_fullscreen)
    left.fullscreen = before.fullscreen;
  SDL_Rect windowed = window_state.windowed;
  if ((SDL_GetWindowFlags(window_state.window) & SDL_WINDOW_FULLSCREEN) == 0) {
    SDL_GetWindowPosition(window_state.window, &windowed.x, &windowed.y);
    SDL_GetWindowSize(window_state.window, &windowed.w, &windowed.h);
  }
  if (settings.size_chosen && windowed.w == window_state.opened_width &&
      windowed.h == window_state.opened_height) {
    left.windowed = before.windowed;
    left.placed = before.placed && left.placed;
  } else if (windowed.w > 0) {
    const SDL_Point place = PlaceOf(windowed);
    left.windowed = WindowRect{place.x, place.y, windowed.w, windowed.h};
  }
  const bool speaking = CurrentNarrationLevel() != NarrationLevel::kOff;
  left.speech = RememberedSpeech{speaking, NarrationOnLevel()};
  if (settings.speech_chosen && speaking == window_state.opened_speaking)
    left.speech = before.speech;
  std::string error;
  if (!path.empty() && !WriteRememberedWindow(path, left, &error)) {
    std::fprintf(stderr, "fieldmenu: the window's size and place not kept: %s\n", error.c_str());
    std::fflush(stderr);
  }
}

}  // namespace window_backend
