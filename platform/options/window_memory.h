// The window as the player left it (full-screen or not, its size and place, speech on or off),
// kept between runs in $XDG_STATE_HOME/fieldmenu/window, so that the next start opens it the same
// way unless the command line or the settings file say otherwise.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/speech/narration.h"

struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// F2's choice: speech on or off, and the level it is on at (brief or full).
struct RememberedSpeech {
  bool on = false;
  NarrationLevel level = NarrationLevel::kBrief;
};

struct RememberedWindow {
  bool fullscreen = true;
  // Where the window was and how large when it was last not full-screen; width 0 for not known.
  WindowRect windowed;
  // Nothing in a file from before speech was kept.
  std::optional<RememberedSpeech> speech;
  // False where the desktop does not tell a window where it is (Wayland): the size alone is kept,
  // and the file says nothing of the place.
  bool placed = true;
};

// $XDG_STATE_HOME/fieldmenu/window (platform/host/files/xdg_folders.h); empty when there is no
// home.
std::string WindowMemoryPath();

// What the file at `path` holds; nothing when it is missing, unreadable or not wholly as written
// by WriteRememberedWindow, so that a damaged file is simply not used. For a file there that is not
// used, `unused_because` gets the reason in a few words (a size no window can have, say); it is
// left empty for a missing file or one that is used.
std::optional<RememberedWindow> ReadRememberedWindow(const std::string& path,
                                                     std::string* unused_because = nullptr);

// Writes `window` to `path` whole or not at all: a temporary file beside it, renamed over it.
// Creates the folder when missing. False with a one-line reason in `error` when it cannot.
bool WriteRememberedWindow(const std::string& path, const RememberedWindow& window,
                           std::string* error);

// Whether enough of `place` lies on one of `displays` for the player to take hold of it; a place
// remembered from a display no longer there is not.
bool PlaceIsOnSomeDisplay(const WindowRect& place, const std::vector<WindowRect>& displays);
