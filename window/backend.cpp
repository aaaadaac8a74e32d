// The SDL2 window backend: shows the 320 x 200 surface full-screen or in a window as the window
// settings say (Alt+Enter switches), letter-boxed at 4:3 or with square pixels, turns the
// window's key presses into PC key texts on the key queue, and shows a failure's report over
// the picture (and in a message box when started by a desktop launcher).
//
// Presenting never waits on the display: no vsync is asked for, a drawing step presents only
// when a refresh has passed since the last present, and every key poll presents what is still
// pending, so the screen is current whenever the program looks for a key. An X key press arrives
// as a key-down and, when the key types something, a text event right after it from the same
// batch of events; a key-down is therefore held until the next event or the end of the batch.
//
// An idle window must cost nothing, yet see a key at once: once a pump has found the queue empty,
// an idle poll sleeps on the X connection and every other source of input (window/idle_wait.h)
// until one has something, and SDL pumps only then and after any present. A stop signal also
// writes to a pipe the sleep watches (window/stop_request.h) before SDL's own handler runs.
//
// Game controllers come and go at any time; their d-pad, left stick, A, B and Back give the menu
// keys of platform/input/pad_keys.h through platform/input/pad_input.h.
//
// The menus' animations are drawn far faster than a display refreshes, so in between presents
// they would never be seen. Unless the options ask for drawing speed, the window presents the
// steps the menus mark and holds each for its refresh (platform/present/animation_pacing.h), taking
// the window's events into the key queue while it holds; no drawing step in between is presented.
#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/draw/failure_overlay.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "platform/host/ending.h"
#include "platform/host/keys.h"
#include "platform/input/key_bindings.h"
#include "platform/input/pad_input.h"
#include "platform/input/pad_keys.h"
#include "platform/input/pc_keys.h"
#include "platform/options/window_settings.h"
#include "platform/picture/screenshot_file.h"
#include "platform/present/animation_pacing.h"
#include "platform/present/letterbox.h"
#include "window/idle_wait.h"
#include "window/input_devices.h"
#include "window/stop_request.h"
#include "window/x_connection_loss.h"

namespace {

constexpr const char* kWindowTitle = "fieldmenu";
constexpr const char* kFailureBoxTitle = "fieldmenu error";
constexpr std::uint64_t kRefresh_ms = 16;
// The window's share of the desktop when it is not full-screen.
constexpr int kWindowedPercentOfDesktop = 90;
// Smaller than this the picture is no longer readable.
constexpr int kSmallestWindowWidth = 320;
constexpr int kSmallestWindowHeight = 240;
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
// Names a FIFO of scripted controller commands, for the end-to-end tests only.
constexpr const char* kTestPadVariable = "FIELDMENU_TEST_PAD";

struct HeldKey {
  bool held = false;
  PcKeyEvent event;
};

struct TestPad {
  int fd = -1;
  std::string unread;  // commands read but not yet run
  SDL_Joystick* joystick = nullptr;
};

struct {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::uint32_t argb[kPaletteSize] = {};
  bool shown_once = false;
  std::uint64_t shown_generation = 0;
  std::uint64_t last_present_ms = 0;
  bool fullscreen = true;
  HeldKey pending;
  // A failure's report, drawn over a copy of the surface at each present; empty while none.
  std::vector<std::string> failure_rows;
  std::uint8_t composed[kScreenWidth * kScreenHeight] = {};
  // The window's place and size as the player left it on going full-screen; width 0 for none yet.
  SDL_Rect windowed = {0, 0, 0, 0};
  bool cursor_hidden = false;
  // A paced animation between its first and its last step.
  bool animating = false;
  AnimationClock animation_clock;
  std::uint64_t refresh_us = 1'000'000 / kAssumedRefresh_Hz;
  std::vector<SDL_GameController*> pads;
  std::vector<int> pad_device_fds;  // the devices SDL reads the open controllers from
  int stick_x = 0;                  // the left stick's last position, any controller's
  int stick_y = 0;
  bool pads_on = false;  // SDL's controller subsystem started
  bool device_folder_watched = true;
  std::uint64_t devices_settle_until_ms = 0;
  TestPad test_pad;
} sdl = {};

// ---- Showing the surface ----

void BuildColourTable() {
  const Palette& palette = CurrentPalette();
  for (int i = 0; i < kPaletteSize; ++i) {
    const Rgb6& c = palette[i];
    sdl.argb[i] = 0xFF000000u | (std::uint32_t{WidenChannel(c.r)} << 16) |
                  (std::uint32_t{WidenChannel(c.g)} << 8) | WidenChannel(c.b);
  }
}

// ---- A failure the person at the window can see ----

// The surface itself stays as the failure left it; only what the window shows gets the report.
const std::uint8_t* PixelsToShow() {
  if (sdl.failure_rows.empty()) return SurfacePixels();
  std::copy(SurfacePixels(), SurfacePixels() + kScreenWidth * kScreenHeight, sdl.composed);
  DrawFailureOverlay(sdl.composed, sdl.failure_rows);
  return sdl.composed;
}

// As a desktop launcher starts a program: nobody reads its standard output, and no terminal or
// script gives it keys, so the report would otherwise be seen by no one.
bool StartedByLauncher() {
  return isatty(STDOUT_FILENO) == 0 && isatty(STDIN_FILENO) == 0 && !InputIsRedirected();
}

bool CreateTexture() {
  if (sdl.texture != nullptr) SDL_DestroyTexture(sdl.texture);
  sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  return sdl.texture != nullptr;
}

void UploadSurface() {
  void* locked = nullptr;
  int pitch_bytes = 0;
  if (SDL_LockTexture(sdl.texture, nullptr, &locked, &pitch_bytes) != 0) return;
  const std::uint8_t* source = PixelsToShow();
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) +
                                                 static_cast<std::ptrdiff_t>(y) * pitch_bytes);
    const std::uint8_t* indices = source + y * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = sdl.argb[indices[x]];
  }
  SDL_UnlockTexture(sdl.texture);
}

void Present() {
  if (sdl.renderer == nullptr) return;  // lost with its device and not to be had again
  // Rebuilt each time: 256 entries cost nothing beside the 64,000 pixels, and the palette is
  // loaded only after the window opens.
  BuildColourTable();
  UploadSurface();
  int output_width = 0;
  int output_height = 0;
  SDL_GetRendererOutputSize(sdl.renderer, &output_width, &output_height);
  const WindowSettings& settings = CurrentWindowSettings();
  const LetterboxRect fit =
      FitPicture(output_width, output_height, settings.aspect, settings.integer_scale);
  const SDL_Rect destination{fit.x, fit.y, fit.width, fit.height};
  SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdl.renderer);  // the back buffer is undefined after a present
  SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &destination);
  SDL_RenderPresent(sdl.renderer);
  NoteDisplayTraffic();  // the renderer's requests may have read events in
  sdl.shown_once = true;
  sdl.shown_generation = SurfaceGeneration();
  sdl.last_present_ms = SDL_GetTicks64();
}

bool SurfaceIsPending() {
  return !sdl.shown_once || SurfaceGeneration() != sdl.shown_generation;
}

void PresentIfPending() {
  if (SurfaceIsPending()) Present();
}

// The size the window takes when it leaves full-screen: the size asked for, else the largest
// whole multiple of 320 x 240 within most of the desktop, so that it fits and scales evenly.
void WindowedSize(int& width, int& height) {
  const WindowSettings& settings = CurrentWindowSettings();
  if (settings.scale > 0) {
    width = 320 * settings.scale;
    height = (settings.aspect == PictureAspect::kSquare ? 200 : 240) * settings.scale;
    return;
  }
  SDL_Rect usable{0, 0, 640, 480};
  const int display = SDL_GetWindowDisplayIndex(sdl.window);
  SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable);
  const int limit_width = usable.w * kWindowedPercentOfDesktop / 100;
  const int limit_height = usable.h * kWindowedPercentOfDesktop / 100;
  int scale = 1;
  while (320 * (scale + 1) <= limit_width && 240 * (scale + 1) <= limit_height) ++scale;
  width = 320 * scale;
  height = 240 * scale;
}

// ---- Window polish ----

// Only a window the player has seen windowed has a place of theirs to go back to.
void RememberWindowedPlace() {
  if ((SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN) != 0) return;
  SDL_GetWindowPosition(sdl.window, &sdl.windowed.x, &sdl.windowed.y);
  SDL_GetWindowSize(sdl.window, &sdl.windowed.w, &sdl.windowed.h);
}

// The pointer would sit over the full-screen picture; in a window it comes back once the mouse
// moves, so a player reaching for another window finds it.
void HideCursor() {
  SDL_ShowCursor(SDL_DISABLE);
  sdl.cursor_hidden = true;
}

// Any motion in a window counts, also the one a switch from full-screen reports when it moves the
// window under a still mouse: SDL cannot tell the two apart from where the mouse is.
void ShowCursorInWindow() {
  if (!sdl.cursor_hidden || sdl.fullscreen) return;
  SDL_ShowCursor(SDL_ENABLE);
  sdl.cursor_hidden = false;
}

// The icon's pixels are indices into the default palette, as the program's own art is drawn.
void SetWindowIcon() {
  const WindowIcon& icon = CurrentWindowSettings().icon;
  bool any = false;
  for (std::uint8_t index : icon) any = any || index != 0;
  if (!any) return;
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kWindowIconSide, kWindowIconSide, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (picture == nullptr) return;
  const Palette& palette = DefaultVgaPalette();
  for (int y = 0; y < kWindowIconSide; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * picture->pitch);
    for (int x = 0; x < kWindowIconSide; ++x) {
      const std::uint8_t index = icon[y * kWindowIconSide + x];
      const Rgb6& c = palette[index];
      row[x] = index == 0 ? 0u
                          : 0xFF000000u | (std::uint32_t{WidenChannel(c.r)} << 16) |
                                (std::uint32_t{WidenChannel(c.g)} << 8) | WidenChannel(c.b);
    }
  }
  SDL_SetWindowIcon(sdl.window, picture);
  SDL_FreeSurface(picture);
}

// Screenshots are the surface itself, not the scaled window, so they match the replay's pictures.
void TakeScreenshot() {
  std::string written;
  std::string error;
  if (!WriteScreenshot(CurrentWindowSettings().screenshot_dir, std::time(nullptr), &written,
                       &error))
    std::fprintf(stderr, "fieldmenu: screenshot not saved: %s\n", error.c_str());
}

// Without a window manager a full-screen request only marks the window, so it is also given the
// whole desktop first; a window manager then takes over from there.
void EnterFullscreen() {
  RememberWindowedPlace();
  HideCursor();
  SDL_Rect desktop{0, 0, 0, 0};
  const int display = SDL_GetWindowDisplayIndex(sdl.window);
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &desktop) == 0) {
    SDL_SetWindowPosition(sdl.window, desktop.x, desktop.y);
    SDL_SetWindowSize(sdl.window, desktop.w, desktop.h);
  }
  SDL_SetWindowFullscreen(sdl.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void LeaveFullscreen() {
  SDL_SetWindowFullscreen(sdl.window, 0);
  // SDL keeps a minimum size asked for in full-screen but gives it to the window only now.
  SDL_SetWindowMinimumSize(sdl.window, kSmallestWindowWidth, kSmallestWindowHeight);
  if (sdl.windowed.w > 0) {
    SDL_SetWindowSize(sdl.window, sdl.windowed.w, sdl.windowed.h);
    SDL_SetWindowPosition(sdl.window, sdl.windowed.x, sdl.windowed.y);
    return;
  }
  int width = 0;
  int height = 0;
  WindowedSize(width, height);
  SDL_SetWindowSize(sdl.window, width, height);
  SDL_SetWindowPosition(sdl.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void ToggleFullscreen() {
  sdl.fullscreen = !sdl.fullscreen;
  if (sdl.fullscreen) {
    EnterFullscreen();
  } else {
    LeaveFullscreen();
  }
  Present();
}

// ---- Keys ----

// SDL's scancodes are the HID usages, but for its Mode key, which X layouts use for AltGr.
std::uint16_t HidUsageOf(SDL_Scancode scancode) {
  if (scancode == SDL_SCANCODE_MODE) return kHidUsageRightAlt;
  return static_cast<std::uint16_t>(scancode);
}

PcKeyEvent DescribeKey(const SDL_Keysym& keysym) {
  HeldModifiers held;
  held.shift = (keysym.mod & KMOD_SHIFT) != 0;
  held.ctrl = (keysym.mod & KMOD_CTRL) != 0;
  held.left_alt = (keysym.mod & KMOD_LALT) != 0;
  held.right_alt = (keysym.mod & (KMOD_RALT | KMOD_MODE)) != 0;
  // A character key's keycode is the character the layout puts on it without Shift.
  return PcKeyEventOfHidUsage(HidUsageOf(keysym.scancode), static_cast<char32_t>(keysym.sym), held);
}

void QueuePcKey(const PcKeyEvent& event) {
  const std::optional<std::string> text = BoundKeyText(event, CurrentKeyBindings());
  if (text) QueueKey(*text);
}

// A held key-down with no text after it is the key by itself.
void ReleaseHeldKey() {
  if (!sdl.pending.held) return;
  sdl.pending.held = false;
  QueuePcKey(sdl.pending.event);
}

bool IsAltEnter(const SDL_KeyboardEvent& key) {
  const bool enter =
      key.keysym.scancode == SDL_SCANCODE_RETURN || key.keysym.scancode == SDL_SCANCODE_KP_ENTER;
  return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

bool IsScreenshotKey(const SDL_KeyboardEvent& key) {
  return key.keysym.scancode == SDL_SCANCODE_F12 || key.keysym.scancode == SDL_SCANCODE_PRINTSCREEN;
}

// The window's own keys act on a first press only, and never reach the program.
bool HandleWindowKey(const SDL_KeyboardEvent& key) {
  if (IsAltEnter(key) || key.keysym.scancode == SDL_SCANCODE_F11) {
    if (key.repeat == 0) ToggleFullscreen();
    return true;
  }
  if (IsScreenshotKey(key)) {
    if (key.repeat == 0) TakeScreenshot();
    return true;
  }
  return false;
}

void HandleKeyDown(const SDL_KeyboardEvent& key) {
  if (HandleWindowKey(key)) return;
  if (InputIsRedirected()) return;  // keys come from standard input then
  sdl.pending.held = true;
  sdl.pending.event = DescribeKey(key.keysym);
}

void HandleText(const SDL_TextInputEvent& text) {
  if (InputIsRedirected()) return;
  if (!sdl.pending.held) {
    // Text with no key-down of its own (an input method): the characters as typed.
    PcKeyEvent event;
    event.text = text.text;
    QueuePcKey(event);
    return;
  }
  sdl.pending.held = false;
  sdl.pending.event.text = text.text;
  QueuePcKey(sdl.pending.event);
}

// ---- Game controllers ----

// SDL's controller buttons at the index the browsers' standard gamepad layout gives them, so that
// the window and the web page share one table of what each button does.
int StandardButtonIndex(std::uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return 0;
    case SDL_CONTROLLER_BUTTON_B:
      return 1;
    case SDL_CONTROLLER_BUTTON_X:
      return 2;
    case SDL_CONTROLLER_BUTTON_Y:
      return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return 5;
    case SDL_CONTROLLER_BUTTON_BACK:
      return 8;
    case SDL_CONTROLLER_BUTTON_START:
      return 9;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return 10;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return 11;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return 12;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return 13;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return 14;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return 15;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return 16;
    default:
      return -1;
  }
}

// SDL reads each controller from descriptors of its own; found again whenever controllers change.
void FindPadDevices() {
  sdl.pad_device_fds.clear();
  if (!sdl.pads.empty()) sdl.pad_device_fds = OpenInputDeviceFds();
}

void OpenPad(int device_index) {
  if (SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_index)) != nullptr)
    return;  // already open: SDL tells of the controllers there at start-up as well
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (pad != nullptr) sdl.pads.push_back(pad);
  FindPadDevices();
}

void ClosePad(SDL_JoystickID instance) {
  for (auto it = sdl.pads.begin(); it != sdl.pads.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != instance) continue;
    SDL_GameControllerClose(*it);
    sdl.pads.erase(it);
    break;
  }
  ReleasePadControls();  // a direction held on it must not go on repeating
  sdl.stick_x = sdl.stick_y = 0;
  FindPadDevices();
}

void CloseAllPads() {
  for (SDL_GameController* pad : sdl.pads) SDL_GameControllerClose(pad);
  sdl.pads.clear();
  sdl.pad_device_fds.clear();
  ReleasePadControls();
  sdl.stick_x = sdl.stick_y = 0;
}

void HandlePadButton(const SDL_ControllerButtonEvent& button) {
  if (InputIsRedirected()) return;  // keys come from standard input then
  const std::optional<PadControl> control =
      PadControlOfStandardButton(StandardButtonIndex(button.button));
  if (control) PadControlChanged(*control, button.state == SDL_PRESSED, SDL_GetTicks64());
}

// From the events' own values: by the time an event is read the stick may have moved on, and each
// position it passed through must count.
void HandlePadAxis(const SDL_ControllerAxisEvent& axis) {
  if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) sdl.stick_x = axis.value;
  if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) sdl.stick_y = axis.value;
  if (axis.axis != SDL_CONTROLLER_AXIS_LEFTX && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  if (!InputIsRedirected()) PadStickMoved(sdl.stick_x, sdl.stick_y, SDL_GetTicks64());
}

void NoteDeviceFolderChange() {
  if (TakeInputDeviceFolderChange())
    sdl.devices_settle_until_ms = SDL_GetTicks64() + kDeviceSettle_ms;
}

int ShorterWait(int a_ms, int b_ms) {
  if (a_ms < 0) return b_ms;
  if (b_ms < 0) return a_ms;
  return a_ms < b_ms ? a_ms : b_ms;
}

// The longest the window may sleep before it must pump again for its controllers: a held
// direction's repeat, controllers whose devices cannot be watched, a device change settling.
int PadWakeWithin_ms() {
  const std::uint64_t now_ms = SDL_GetTicks64();
  int within_ms = MsToNextPadRepeat(now_ms);
  if (!sdl.pads.empty() && sdl.pad_device_fds.empty())
    within_ms = ShorterWait(within_ms, kDeviceWakeInterval_ms);
  if (now_ms < sdl.devices_settle_until_ms)
    within_ms = ShorterWait(within_ms, kDeviceSettlePump_ms);
  if (!sdl.device_folder_watched) within_ms = ShorterWait(within_ms, kUnwatchedDevicesPump_ms);
  if (!sdl.test_pad.unread.empty()) within_ms = 0;
  return within_ms;
}

// ---- A scripted controller for the end-to-end tests ----
//
// With FIELDMENU_TEST_PAD naming a FIFO, the window reads commands from it, one to a line, and
// plays them on an SDL virtual controller: "attach", "detach", "button NAME 0|1" and
// "axis NAME VALUE", with SDL's controller names ("a", "dpup", "leftx"). A player never sets it.

// Every button and axis of a controller, in SDL's order, so that SDL maps the virtual joystick's
// button and axis numbers straight onto the controller's.
int AttachTestPad() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = "fieldmenu test pad";
  return SDL_JoystickAttachVirtualEx(&desc);
}

void DetachTestPad() {
  if (sdl.test_pad.joystick == nullptr) return;
  const SDL_JoystickID instance = SDL_JoystickInstanceID(sdl.test_pad.joystick);
  SDL_JoystickClose(sdl.test_pad.joystick);
  sdl.test_pad.joystick = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
}

// Runs one command; false when SDL must pump before the next one (after a controller came or
// went, its events must be handled first).
bool RunTestPadCommand(std::string_view line) {
  char name[32] = {};
  int value = 0;
  const std::string command(line);
  if (command == "attach") {
    const int index = AttachTestPad();
    if (index >= 0) sdl.test_pad.joystick = SDL_JoystickOpen(index);
    return false;
  }
  if (command == "detach") {
    DetachTestPad();
    return false;
  }
  if (sdl.test_pad.joystick == nullptr) return true;
  if (std::sscanf(command.c_str(), "button %31s %d", name, &value) == 2) {
    SDL_JoystickSetVirtualButton(sdl.test_pad.joystick, SDL_GameControllerGetButtonFromString(name),
                                 static_cast<std::uint8_t>(value));
  } else if (std::sscanf(command.c_str(), "axis %31s %d", name, &value) == 2) {
    SDL_JoystickSetVirtualAxis(sdl.test_pad.joystick, SDL_GameControllerGetAxisFromString(name),
                               static_cast<std::int16_t>(value));
  }
  SDL_JoystickUpdate();  // each change its own events, in order, however fast they come
  return true;
}

void RunTestPadCommands() {
  if (sdl.test_pad.fd < 0) return;
  char bytes[512];
  for (ssize_t got; (got = read(sdl.test_pad.fd, bytes, sizeof bytes)) > 0;)
    sdl.test_pad.unread.append(bytes, static_cast<std::size_t>(got));
  for (std::size_t end; (end = sdl.test_pad.unread.find('\n')) != std::string::npos;) {
    const std::string line = sdl.test_pad.unread.substr(0, end);
    sdl.test_pad.unread.erase(0, end + 1);
    if (!RunTestPadCommand(line)) break;
  }
}

// Opened for reading and writing, so that the FIFO never reads as hung up between writers.
void OpenTestPad() {
  const char* path = std::getenv(kTestPadVariable);
  if (path != nullptr) sdl.test_pad.fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
}

void CloseTestPad() {
  DetachTestPad();
  if (sdl.test_pad.fd >= 0) close(sdl.test_pad.fd);
  sdl.test_pad = {};
}

// ---- Events ----

// Textures are lost when render targets are reset, and the renderer too when its device is.
void RecoverRenderer(bool device_lost) {
  if (device_lost) {
    if (sdl.texture != nullptr) SDL_DestroyTexture(sdl.texture);
    sdl.texture = nullptr;
    SDL_DestroyRenderer(sdl.renderer);
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
    if (sdl.renderer == nullptr) return;
  }
  CreateTexture();
  Present();
}

void HandleWindowEvent(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      EndProgram();
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Present();
      break;
    default:
      break;
  }
}

void HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_TEXTINPUT) ReleaseHeldKey();
  switch (event.type) {
    case SDL_QUIT:
      EndProgram();
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      HandleText(event.text);
      break;
    case SDL_MOUSEMOTION:
      ShowCursorInWindow();
      break;
    case SDL_RENDER_TARGETS_RESET:
      RecoverRenderer(false);
      break;
    case SDL_RENDER_DEVICE_RESET:
      RecoverRenderer(true);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenPad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      ClosePad(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandlePadButton(event.cbutton);
      break;
    case SDL_CONTROLLERAXISMOTION:
      HandlePadAxis(event.caxis);
      break;
    default:
      break;
  }
}

void DestroyWindow() {
  if (sdl.texture != nullptr) SDL_DestroyTexture(sdl.texture);
  if (sdl.renderer != nullptr) SDL_DestroyRenderer(sdl.renderer);
  if (sdl.window != nullptr) SDL_DestroyWindow(sdl.window);
  sdl.texture = nullptr;
  sdl.renderer = nullptr;
  sdl.window = nullptr;
}

// ---- The backend's hooks ----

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

int XConnectionFd() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(sdl.window, &info) != SDL_TRUE) return -1;
  if (info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

// Full-screen unless a window was asked for; then at its size, centred.
SDL_Window* CreateSdlWindow() {
  sdl.fullscreen = CurrentWindowSettings().fullscreen;
  int width = 0;
  int height = 0;
  // On a high-DPI display the drawable then has the display's own pixels; presents fit the
  // letterbox to the renderer's output size, which is the drawable's, so the picture is sharp.
  std::uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (sdl.fullscreen) {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
      desktop = SDL_DisplayMode{0, 640, 480, 0, nullptr};
    width = desktop.w;
    height = desktop.h;
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    WindowedSize(width, height);
  }
  return SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                          height, flags);
}

void PolishWindow() {
  SDL_SetWindowMinimumSize(sdl.window, kSmallestWindowWidth, kSmallestWindowHeight);
  SetWindowIcon();
  if (sdl.fullscreen) HideCursor();
}

// Everything the idle sleep watches besides the window, and the X server's loss. Controllers are
// a bonus: without them the window works all the same.
void StartWatchingInput() {
  const int connection_fd = XConnectionFd();
  ResetIdleWait(connection_fd);
  if (connection_fd >= 0) WatchXConnectionLoss();
  CatchStopRequests();
  sdl.device_folder_watched = WatchInputDeviceFolder();
  sdl.pads_on = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  OpenTestPad();
}

// Controllers are let go once a failure is shown: with SDL's controller subsystem running, the
// message box SDL shows on X11 was seen to go on waiting after it had been dismissed.
void StopWatchingPads() {
  CloseTestPad();
  CloseAllPads();
  if (sdl.pads_on) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  sdl.pads_on = false;
}

void StopWatchingInput() {
  StopWatchingPads();
  StopWatchingInputDeviceFolder();
  ReleaseStopRequests();
  ResetIdleWait(-1);
}

bool OpenWindow() {
  sdl = {};
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A full-screen window that shrinks to an icon when it loses focus would hide the menu while
  // the fatal report is read on the terminal.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  if (!VideoDriverShowsAnything()) {
    SDL_Quit();
    return false;
  }
  // Hidden until the renderer exists: a GL renderer may re-create the window underneath, and
  // re-creates it at its windowed size. Without a window manager nothing makes that window
  // full-screen again, so its windowed size is the whole desktop too.
  sdl.window = CreateSdlWindow();
  if (sdl.window != nullptr) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
  if (sdl.renderer == nullptr || !CreateTexture()) {
    DestroyWindow();
    SDL_Quit();
    return false;
  }
  PolishWindow();
  SDL_ShowWindow(sdl.window);
  SDL_StartTextInput();
  StartWatchingInput();
  return true;
}

void WindowSurfaceChanged() {
  if (sdl.animating || !SurfaceIsPending()) return;
  if (SDL_GetTicks64() - sdl.last_present_ms < kRefresh_ms) return;
  Present();
}

// Until something arrives: on every source of input at once where the display has a connection
// to watch, else in SDL's own wait (Wayland), a piece at a time.
void SleepUntilInput() {
  if (IdleWaitWatchesDisplay()) {
    WaitForInput(-1);
    return;
  }
  SDL_WaitEventTimeout(nullptr, kUnwatchedWait_ms);
}

void PumpEvents() {
  if (TakeStopRequest()) EndProgram();
  NoteDeviceFolderChange();
  RunTestPadCommands();
  SDL_Event event;
  bool got = false;
  while (SDL_PollEvent(&event) != 0) {
    got = true;
    HandleEvent(event);
  }
  // SDL puts a key's text right behind its key-down, so at the end of a batch no text is coming.
  ReleaseHeldKey();
  if (!InputIsRedirected()) RepeatHeldPadDirection(SDL_GetTicks64());
  NotePump(got);
  std::vector<int> device_fds = sdl.pad_device_fds;
  if (sdl.test_pad.fd >= 0) device_fds.push_back(sdl.test_pad.fd);
  SetWakeSources(device_fds, PadWakeWithin_ms());
}

void PumpWindow(bool may_sleep) {
  PresentIfPending();
  if (may_sleep) SleepUntilInput();
  PumpEvents();
}

// Until a key is pressed in the window or it is closed, keeping it drawn meanwhile.
void WaitForWindowKey() {
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) return;
    if (event.type != SDL_WINDOWEVENT) continue;
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) return;
    if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
        event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      Present();
  }
}

// SDL turns these signals into quit events, which nobody reads while its message box waits; with
// their default action back they end the program there as anywhere else. On X11 SDL shows the box
// from a process it forks, which is told to end with its parent, so no box outlives the program.
void BoxDiesWithProgram() {
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
}

void LetSignalsEndTheProgram() {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal_number, SIG_DFL);
  pthread_atfork(nullptr, nullptr, BoxDiesWithProgram);
}

// The report over the picture at once; from a launcher also in a message box, which a key or its
// button dismisses. Should SDL have no way to show a box (an X server without the fonts it
// needs), the window itself asks for the key.
void ShowWindowFailure(std::string_view report, bool with_prompt) {
  StopWatchingPads();
  sdl.failure_rows = FailureOverlayRows(report, with_prompt);
  Present();
  if (!StartedByLauncher()) return;
  const std::string text(report);
  LetSignalsEndTheProgram();
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kFailureBoxTitle, text.c_str(), sdl.window) ==
      0)
    return;
  sdl.failure_rows = FailureOverlayRows(report, true);
  Present();
  WaitForWindowKey();
}

// ---- Paced animations ----

// In microseconds, taken apart first so that a counter of nanoseconds cannot overflow.
std::uint64_t NowMicroseconds() {
  const std::uint64_t counter = SDL_GetPerformanceCounter();
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  return counter / frequency * 1'000'000 + counter % frequency * 1'000'000 / frequency;
}

std::uint64_t RefreshPeriodMicroseconds() {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(sdl.window);
  int hz = kAssumedRefresh_Hz;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    hz = mode.refresh_rate;
  return 1'000'000 / static_cast<std::uint64_t>(hz);
}

// Until `deadline_us`, the window's events are taken as a poll takes them, so that keys typed
// during an animation wait in the key queue and a close still ends the program.
void HoldWithEvents(std::uint64_t deadline_us) {
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    ReleaseHeldKey();
    const std::uint64_t now = NowMicroseconds();
    if (now >= deadline_us) return;
    const auto wait_ms = static_cast<int>((deadline_us - now + 999) / 1000);
    if (SDL_WaitEventTimeout(&event, wait_ms) != 0) HandleEvent(event);
  }
}

void WindowAnimationStep(Animation animation, int step, int steps) {
  if (!CurrentWindowSettings().paced_animations || sdl.renderer == nullptr) return;
  if (step <= 1) sdl.refresh_us = RefreshPeriodMicroseconds();
  const PacedStep plan = PaceAnimationStep(sdl.animation_clock, animation, step, steps,
                                           NowMicroseconds(), sdl.refresh_us);
  sdl.animating = step < steps;
  if (!plan.present) return;
  Present();
  HoldWithEvents(plan.hold_until_us);
}

void CloseWindow() {
  if (sdl.window == nullptr) return;
  StopWatchingInput();
  SDL_StopTextInput();
  DestroyWindow();
  SDL_Quit();
}

}  // namespace

const DisplayBackend kWindowBackend = {
    OpenWindow,          WindowSurfaceChanged,   PumpWindow,  CloseWindow, ShowWindowFailure,
    WindowAnimationStep, IdleWaitWatchesDisplay, WaitForInput};
