// What a window key (platform/input/window_keys.h) does, run the same way by every program that
// has these keys: the window, the page and the replay. The repeat and the whole screen are the
// narration's, alike everywhere; the help, speech on or off, full-screen and the screenshot are
// each program's own, given as handlers.
#pragma once

#include "platform/input/window_keys.h"

// A program's own part of the actions; nullptr where it has none (the page leaves full-screen to
// the browser, the replay has neither full-screen nor screenshots).
struct WindowActionHandlers {
  void (*help)() = nullptr;
  void (*speech)() = nullptr;
  void (*fullscreen)() = nullptr;
  void (*screenshot)() = nullptr;
};

// Runs the action; false when the program has nothing for it.
bool RunWindowAction(WindowAction action, const WindowActionHandlers& handlers);
