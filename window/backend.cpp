// The SDL2 window backend's hooks: opening and closing the window with everything its idle wait
// watches, and the pump every key poll runs. The other concerns live beside it: the event pump
// and its sleep (event_pump.cpp), presenting (present.cpp), the window's size, full-screen and
// polish (window_shape.cpp), keys (keyboard.cpp), controllers (controllers.cpp), the failure box
// (failure_box.cpp) and the paced animations (paced_hold.cpp), sharing backend_internal.h.

#include <cstdlib>
#include <string>

#include "platform/host/keys/keys.h"
#include "platform/host/lifetime/ending.h"
#include "platform/host/terminal/user_messages.h"
#include "platform/input/pad_input.h"
#include "platform/present/present_policy.h"
#include "window/backend.h"
#include "window/backend_internal.h"
#include "window/display_choice.h"
#include "window/held_at_focus.h"
#include "window/idle_wait.h"
#include "window/input_devices.h"
#include "window/stop_request.h"
#include "window/x_connection_loss.h"

namespace window_backend {

namespace {

void DestroyWindow() {
  if (window_state.texture != nullptr) SDL_DestroyTexture(window_state.texture);
  if (window_state.renderer != nullptr) SDL_DestroyRenderer(window_state.renderer);
  if (window_state.window != nullptr) SDL_DestroyWindow(window_state.window);
  window_state.texture = nullptr;
  window_state.renderer = nullptr;
  window_state.window = nullptr;
}

// With no display to reach SDL falls back to drivers that draw into memory and read no keyboard;
// a program there could neither be seen nor be ended, so that counts as no display.
bool VideoDriverShowsAnything() {
  static constexpr const char* kInvisibleDrivers[] = {"offscreen", "dummy", "evdev"};
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  for (const char* invisible : kInvisibleDrivers)
    if (SDL_strcmp(driver, invisible) == 0) return false;
  return true;
}

// Everything the idle sleep watches besides the window. Controllers are a bonus: without them the
// window works all the same.
void StartWatchingInput() {
  const int connection_fd = XConnectionFd(window_state.window);
  ResetIdleWait(connection_fd);
  WatchKeysHeldAtFocus();
  CatchStopRequests();
  window_state.device_folder_watched = WatchInputDeviceFolder();
  window_state.pads_on = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  OpenTestPad();
}

void StopWatchingInput() {
  StopWatchingPads();
  StopWatchingInputDeviceFolder();
  ReleaseStopRequests();
  ResetIdleWait(-1);
}

// The desktop entry's name without ".desktop", which the window's class matches.
constexpr const char* kDesktopId = FIELDMENU_APP_ID;
constexpr const char* kProgramName = "fieldmenu";

// The desktop matches a window to its launcher and its icon by the window's class (X11) or app id
// (Wayland), which SDL otherwise takes from the executable's name. The user's own choice stays.
void NameWindowForDesktop() {
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, kProgramName);
}

bool Unset(const char* variable) {
  const char* value = std::getenv(variable);
  return value == nullptr || *value == '\0';
}

// One plain line before the report, in the words a person can act on.
void TellNoDisplay(const std::string& reason) {
  TellUser(std::string(kProgramName) + ": cannot open a display: " + reason);
}

// Every step of opening the window, each in the display library.
bool OpenWindowGuarded() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    const std::string reason = SDL_GetError();
    TellNoDisplay(Unset("DISPLAY") ? reason
                                   : std::string("no X display at DISPLAY=") +
                                         std::getenv("DISPLAY") + " (" + reason + ")");
    return false;
  }
  if (!VideoDriverShowsAnything()) {
    TellNoDisplay(std::string("SDL's \"") + SDL_GetCurrentVideoDriver() +
                  "\" video driver shows no window");
    SDL_Quit();
    return false;
  }
  // Hidden until the renderer exists: a GL renderer may re-create the window underneath, and
  // re-creates it at its windowed size. Without a window manager nothing makes that window
  // full-screen again, so its windowed size is the whole desktop too.
  window_state.window = CreateSdlWindow();
  if (window_state.window != nullptr)
    window_state.renderer = SDL_CreateRenderer(window_state.window, -1, 0);
  if (window_state.renderer == nullptr || !CreateTexture()) {
    DestroyWindow();
    SDL_Quit();
    return false;
  }
  PolishWindow();
  SDL_ShowWindow(window_state.window);
  SDL_StartTextInput();
  return true;
}

}  // namespace

bool OpenWindow() {
  window_state = {};
  if (NoDisplayNamed()) {
    TellNoDisplay("DISPLAY is not set");
    return false;
  }
  NameWindowForDesktop();
  ChooseVideoDriver();
  ResetPresentPolicy();
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A full-screen window that shrinks to an icon when it loses focus would hide the menu while
  // the fatal report is read on the terminal.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  const std::string silent = DisplayNotAnswering();
  if (!silent.empty()) {
    TellNoDisplay(silent);
    return false;
  }
  // Before SDL connects: the server may go away, or refuse a request, at any step from here on.
  WatchXConnection();
  GuardDisplayStart();
  const bool opened = OpenWindowGuarded();
  EndDisplayStartGuard();
  if (opened) {
    StartWatchingInput();
    ShowStartHint();
  }
  return opened;
}

void WindowSurfaceChanged() {
  if (!window_state.animating && DrawingShouldPresent()) Present();
}

// After an idle wait the refresh counts from the wake-up, not from the last present long ago:
// otherwise the first drawing operation of the key that woke the window would present at once, a
// picture half drawn, and the key poll after the drawing a second, finished one.
void PumpWindow(bool may_sleep) {
  if (window_state.overlay_stale)
    Present();
  else
    PresentIfPending(Present);
  if (may_sleep) {
    SleepUntilInput(kNoDisplayDeadline);
    StartPresentRefresh();
  }
  PumpEvents();
}

// The same for waits on redirected input.
void WaitForWindowInput(int input_fd, DisplayClock::time_point deadline) {
  WaitForInput(input_fd, deadline);
  StartPresentRefresh();
}

void CloseWindow() {
  if (window_state.window == nullptr) return;
  KeepWindowShape();
  StopWatchingInput();
  SDL_StopTextInput();
  DestroyWindow();
  SDL_Quit();
}

}  // namespace window_backend

using namespace window_backend;

const DisplayBackend kWindowBackend = {
    .open = OpenWindow,
    .surface_changed = WindowSurfaceChanged,
    .pump = PumpWindow,
    .close = CloseWindow,
    .show_failure = ShowWindowFailure,
    .animation_step = WindowAnimationStep,
    .sleeps_on_input = IdleWaitWatchesDisplay,
    .wait_for_input = WaitForWindowInput,
};
