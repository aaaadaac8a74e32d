// What the window backend's files share: the one state of the open window, its constants and the
// functions one file calls in another. Only window/ includes this.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "platform/input/pc_keys.h"
#include "platform/present/animation_pacing.h"

namespace window_backend {

constexpr const char* kFailureBoxTitle = "fieldmenu error";
// How long a notice (a screenshot saved or not) stays over the picture.
constexpr std::uint64_t kNoticeShown_ms = 2000;
// How long the start's hint (the help's key, the way out) stays, unless a key comes first.
constexpr std::uint64_t kStartHintShown_ms = 5000;
// The window's share of the desktop when it is not full-screen.
constexpr int kWindowedPercentOfDesktop = 90;
// When the display does not say how fast it refreshes.
constexpr int kAssumedRefresh_Hz = 60;
// Without a display connection to sleep on, SDL's own wait is cut into pieces this long, so that a
// stop request or redirected input is seen without waiting for a window event.
constexpr int kUnwatchedWait_ms = 10;
// After a change in the device folder the library's own device monitor may tell of a new
// controller a moment later than the folder did; it is pumped this often for this long.
constexpr int kDeviceSettlePump_ms = 100;
constexpr std::uint64_t kDeviceSettle_ms = 2000;
// Where the device folder exists but cannot be watched, new controllers are looked for this often.
constexpr int kUnwatchedDevicesPump_ms = 1000;

struct HeldKey {
  bool held = false;
  PcKeyEvent event;
};

struct WindowState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::uint32_t argb[kPaletteSize] = {};
  bool fullscreen = true;
  HeldKey pending;
  // A failure's report, drawn over a copy of the surface at each present; empty while none.
  std::vector<std::string> failure_rows;
  // A short notice drawn the same way (a screenshot's), until the given time; empty while none.
  std::vector<std::string> notice_rows;
  std::uint64_t notice_until_ms = 0;
  // The notice is the start's hint, which the first key or button takes away.
  bool hint_shown = false;
  // Something over the picture went away without a present; the next key poll presents.
  bool overlay_stale = false;
  // The help's rows while it is shown over the picture; the key that closes it, and its text, go
  // no further.
  std::vector<std::string> help_rows;
  bool dropping_text = false;
  // On the heap, so that resetting this state builds no 64,000-byte temporary on the stack (the
  // program runs with a 64 KiB stack limit).
  std::vector<std::uint8_t> composed;
  // The window's place and size as the player left it on going full-screen, or in the last run;
  // width 0 for none yet, x and y SDL_WINDOWPOS_CENTERED for no place of its own.
  SDL_Rect windowed = {0, 0, 0, 0};
  // How the window opened, to tell what the player changed from what the command line chose.
  bool opened_fullscreen = true;
  bool opened_speaking = false;
  int opened_width = 0;
  int opened_height = 0;
  bool cursor_hidden = false;
  // Every present since the window opened, for the end-to-end tests' count of presents per key.
  std::uint64_t presents = 0;
  // A paced animation between its first and its last step.
  bool animating = false;
  AnimationClock animation_clock;
  std::uint64_t refresh_us = 1'000'000 / kAssumedRefresh_Hz;
  std::vector<SDL_GameController*> pads;
  std::vector<int> pad_device_fds;  // the devices SDL reads the open controllers from
  bool pads_unwatched = false;      // an open controller without a device to sleep on
  int stick_x = 0;                  // the left stick's last position, any controller's
  int stick_y = 0;
  bool pads_on = false;  // SDL's controller subsystem started
  bool device_folder_watched = true;
  std::uint64_t devices_settle_until_ms = 0;
};

// The open window's state; back to its start values at every open. Defined here, so that the
// files sharing it need no one file to hold it.
inline WindowState window_state = {};

// Presenting the surface (present.cpp): every present clears, copies and presents the whole frame
// and tells the present policy (platform/present/present_policy.h).
bool CreateTexture();
void Present();
void RecoverRenderer(bool device_lost);

// The window itself (window_shape.cpp): created at its size, polished, switched to full-screen.
SDL_Window* CreateSdlWindow();
void PolishWindow();
void ShowCursorInWindow();
void TakeScreenshot();
void ToggleFullscreen();
// A notice past its time is taken off the picture; how long until the one shown is, -1 for none.
void ExpireNotice();
int NoticeWakeWithin_ms();
// The hint at start (platform/input/keys_in_effect.h: StartHint), and its end at the first key
// or button, which then goes on to do what it does.
void ShowStartHint();
void DropStartHint();

// The window as the player left it last time (remembered_shape.cpp): read before the window is
// made, into `fullscreen` and `windowed` and the narration's level, and written when it closes.
void UseRememberedWindow();
void KeepWindowShape();
// SDL's Wayland driver is in use: the desktop places the windows and sizes full-screen ones itself,
// and tells no window where it is.
bool OnWayland();

// Keys (keyboard.cpp): a key-down held until its text, or the end of a batch, says what it gave.
void ReleaseHeldKey();
// The help over the picture (F1): shown, and closed by the next key or button, which it keeps.
void ShowHelp();
bool CloseHelp();
void HandleKeyDown(const SDL_KeyboardEvent& key);
void HandleText(const SDL_TextInputEvent& text);

// Game controllers (controllers.cpp): opened as they come, their presses on the key queue.
void OpenPad(int device_index);
void ClosePad(SDL_JoystickID instance);
void StopWatchingPads();
void HandlePadButton(const SDL_ControllerButtonEvent& button);
void HandlePadAxis(const SDL_ControllerAxisEvent& axis);
void NoteDeviceFolderChange();
int PadWakeWithin_ms();

// The end-to-end tests' scripted controller: test_pad.cpp in the test build's program, and
// no_test_pad.cpp, which does nothing, in the installed one.
void OpenTestPad();
void RunTestPadCommands();
// The FIFO the commands come from, -1 for none; and whether commands read from it still wait.
int TestPadFd();
bool TestPadHasUnreadCommands();
// The virtual controller the commands play on, which the FIFO wakes for; -1 while there is none.
SDL_JoystickID TestPadInstance();
void CloseTestPad();

// A failure shown over the picture, and in a box from a launcher (failure_box.cpp).
void ShowWindowFailure(std::string_view report, bool with_prompt);

// The animations at a player's pace (paced_hold.cpp).
void WindowAnimationStep(Animation animation, int step, int steps);

// The event pump (event_pump.cpp). Every wait of the window pumps with PumpEvents, or at least
// takes the stop request and notes its pump (idle_wait.h), and sleeps in SleepUntilInput, so that
// one idle wait serves the key polls, the paced holds and the failure box.
void PumpEvents();
void SleepUntilInput(DisplayClock::time_point deadline);

// The hooks (backend.cpp).
bool OpenWindow();
void WindowSurfaceChanged();
void PumpWindow(bool may_sleep);
void CloseWindow();

}  // namespace window_backend
