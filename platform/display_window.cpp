// The SDL2 window backend: shows the 320 x 200 surface full-screen (Alt+Enter for a window),
// letter-boxed at 4:3, and turns the window's key presses into PC key texts on the key queue.
//
// Presenting never waits on the display: no vsync is asked for, a drawing step presents only
// when a refresh has passed since the last present, and every key poll presents what is still
// pending, so the screen is current whenever the program looks for a key. An X key press arrives
// as a key-down and, when the key types something, a text event right after it from the same
// batch of events; a key-down is therefore held until the next event or the end of the batch.
//
// An idle poll must cost next to nothing, yet see a key at once. SDL's X11 pump reads the
// connection a dozen times or more on every call, which at a thousand idle polls a second is
// several percent of a core. So once a pump has found the queue empty, and nothing has talked to
// the X server since, an idle poll just waits on the X connection for at most a millisecond, and
// SDL pumps only when something arrives, after any present, and every tenth of a second.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/host.h"
#include "platform/letterbox.h"
#include "platform/palette.h"
#include "platform/pc_keys.h"
#include "platform/surface.h"

namespace {

constexpr const char* kWindowTitle = "fieldmenu";
constexpr std::uint64_t kRefresh_ms = 16;
// The longest an idle poll sleeps; an arriving event ends the sleep at once.
constexpr int kIdleWait_ms = 1;
// How often an idle program lets SDL pump all the same, for what does not come over the X
// connection: SDL's own events (a quit on SIGTERM), an input method's messages, the screensaver.
constexpr std::uint64_t kQuietPumpInterval_ms = 100;
// The window's share of the desktop when it is not full-screen.
constexpr int kWindowedPercentOfDesktop = 90;

struct HeldKey {
  bool held = false;
  PcKeyEvent event;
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
  int x_connection_fd = -1;        // -1 when the video driver is not X11
  bool queue_found_empty = false;  // by the last pump, with no X traffic of ours since
  std::uint64_t last_pump_ms = 0;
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
  const std::uint8_t* source = SurfacePixels();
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
  const LetterboxRect fit = FitLetterbox(output_width, output_height);
  const SDL_Rect destination{fit.x, fit.y, fit.width, fit.height};
  SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
  SDL_RenderClear(sdl.renderer);  // the back buffer is undefined after a present
  SDL_RenderCopy(sdl.renderer, sdl.texture, nullptr, &destination);
  SDL_RenderPresent(sdl.renderer);
  sdl.queue_found_empty = false;  // the renderer's requests may have read events in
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

// The size the window takes when it leaves full-screen: the largest whole multiple of 320 x 240
// within most of the desktop, so that it fits and scales evenly across.
void WindowedSize(int& width, int& height) {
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

// Without a window manager a full-screen request only marks the window, so it is also given the
// whole desktop first; a window manager then takes over from there.
void EnterFullscreen() {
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

PcKey NamedKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
      return PcKey::kEnter;
    case SDL_SCANCODE_ESCAPE:
      return PcKey::kEscape;
    case SDL_SCANCODE_BACKSPACE:
      return PcKey::kBackspace;
    case SDL_SCANCODE_TAB:
      return PcKey::kTab;
    case SDL_SCANCODE_UP:
      return PcKey::kUp;
    case SDL_SCANCODE_DOWN:
      return PcKey::kDown;
    case SDL_SCANCODE_LEFT:
      return PcKey::kLeft;
    case SDL_SCANCODE_RIGHT:
      return PcKey::kRight;
    case SDL_SCANCODE_HOME:
      return PcKey::kHome;
    case SDL_SCANCODE_END:
      return PcKey::kEnd;
    case SDL_SCANCODE_PAGEUP:
      return PcKey::kPageUp;
    case SDL_SCANCODE_PAGEDOWN:
      return PcKey::kPageDown;
    case SDL_SCANCODE_INSERT:
      return PcKey::kInsert;
    case SDL_SCANCODE_DELETE:
      return PcKey::kDelete;
    case SDL_SCANCODE_KP_PERIOD:
      return PcKey::kKeypadPeriod;
    case SDL_SCANCODE_KP_PLUS:
      return PcKey::kKeypadPlus;
    case SDL_SCANCODE_KP_MINUS:
      return PcKey::kKeypadMinus;
    case SDL_SCANCODE_KP_MULTIPLY:
      return PcKey::kKeypadMultiply;
    case SDL_SCANCODE_KP_DIVIDE:
      return PcKey::kKeypadDivide;
    case SDL_SCANCODE_KP_ENTER:
      return PcKey::kKeypadEnter;
    case SDL_SCANCODE_PAUSE:
      return PcKey::kPause;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_LGUI:
    case SDL_SCANCODE_RGUI:
    case SDL_SCANCODE_MODE:
    case SDL_SCANCODE_CAPSLOCK:
    case SDL_SCANCODE_NUMLOCKCLEAR:
    case SDL_SCANCODE_SCROLLLOCK:
      return PcKey::kModifier;
    default:
      return PcKey::kUnknown;
  }
}

// The PC set-1 scan codes of the main block's character keys, by SDL's position codes.
std::uint8_t CharacterScanCode(SDL_Scancode scancode) {
  static constexpr std::uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return kLetters[scancode - SDL_SCANCODE_A];
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
    return static_cast<std::uint8_t>(2 + (scancode - SDL_SCANCODE_1));
  switch (scancode) {
    case SDL_SCANCODE_MINUS:
      return 12;
    case SDL_SCANCODE_EQUALS:
      return 13;
    case SDL_SCANCODE_LEFTBRACKET:
      return 26;
    case SDL_SCANCODE_RIGHTBRACKET:
      return 27;
    case SDL_SCANCODE_SEMICOLON:
      return 39;
    case SDL_SCANCODE_APOSTROPHE:
      return 40;
    case SDL_SCANCODE_GRAVE:
      return 41;
    case SDL_SCANCODE_BACKSLASH:
      return 43;
    case SDL_SCANCODE_NONUSHASH:
      return 43;
    case SDL_SCANCODE_COMMA:
      return 51;
    case SDL_SCANCODE_PERIOD:
      return 52;
    case SDL_SCANCODE_SLASH:
      return 53;
    case SDL_SCANCODE_SPACE:
      return 57;
    case SDL_SCANCODE_NONUSBACKSLASH:
      return 86;
    default:
      return 0;
  }
}

PcKey KeyOf(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return static_cast<PcKey>(static_cast<int>(PcKey::kF1) + (scancode - SDL_SCANCODE_F1));
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return static_cast<PcKey>(static_cast<int>(PcKey::kKeypad1) + (scancode - SDL_SCANCODE_KP_1));
  if (scancode == SDL_SCANCODE_KP_0) return PcKey::kKeypad0;
  if (CharacterScanCode(scancode) != 0) return PcKey::kCharacter;
  return NamedKey(scancode);
}

PcKeyEvent DescribeKey(const SDL_Keysym& keysym) {
  PcKeyEvent event;
  event.key = KeyOf(keysym.scancode);
  event.scan_code = CharacterScanCode(keysym.scancode);
  if (keysym.sym > 0 && keysym.sym < 0x7F) event.layout_char = static_cast<char>(keysym.sym);
  event.shift = (keysym.mod & KMOD_SHIFT) != 0;
  event.ctrl = (keysym.mod & KMOD_CTRL) != 0;
  event.alt = (keysym.mod & KMOD_LALT) != 0;
  event.altgr = (keysym.mod & (KMOD_RALT | KMOD_MODE)) != 0 && !event.alt;
  return event;
}

void QueuePcKey(const PcKeyEvent& event) {
  const std::optional<std::string> text = PcKeyText(event);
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

void HandleKeyDown(const SDL_KeyboardEvent& key) {
  if (IsAltEnter(key)) {
    if (key.repeat == 0) ToggleFullscreen();
    return;
  }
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
    case SDL_RENDER_TARGETS_RESET:
      RecoverRenderer(false);
      break;
    case SDL_RENDER_DEVICE_RESET:
      RecoverRenderer(true);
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
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
    desktop = SDL_DisplayMode{0, 640, 480, 0, nullptr};
  sdl.window = SDL_CreateWindow(
      kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desktop.w, desktop.h,
      SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (sdl.window != nullptr) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
  if (sdl.renderer == nullptr || !CreateTexture()) {
    DestroyWindow();
    SDL_Quit();
    return false;
  }
  SDL_ShowWindow(sdl.window);
  SDL_StartTextInput();
  sdl.x_connection_fd = XConnectionFd();
  return true;
}

void WindowSurfaceChanged() {
  if (!SurfaceIsPending()) return;
  if (SDL_GetTicks64() - sdl.last_present_ms < kRefresh_ms) return;
  Present();
}

// Waits on the X connection when the last pump left nothing queued. True when nothing arrived, so
// there is nothing for SDL to pump.
bool WaitQuietly() {
  if (!sdl.queue_found_empty || sdl.x_connection_fd < 0) return false;
  if (SDL_GetTicks64() - sdl.last_pump_ms >= kQuietPumpInterval_ms) return false;
  pollfd connection{sdl.x_connection_fd, POLLIN, 0};
  return poll(&connection, 1, kIdleWait_ms) == 0;
}

void PumpWindow(bool may_sleep) {
  PresentIfPending();
  if (may_sleep && WaitQuietly()) return;
  SDL_Event event;
  // Waiting returns at once when an event is already there, so it also serves as the first poll.
  const bool got =
      may_sleep ? SDL_WaitEventTimeout(&event, kIdleWait_ms) != 0 : SDL_PollEvent(&event) != 0;
  if (got) {
    HandleEvent(event);
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
  }
  sdl.queue_found_empty = !got;
  sdl.last_pump_ms = SDL_GetTicks64();
  // SDL puts a key's text right behind its key-down, so at the end of a batch no text is coming.
  ReleaseHeldKey();
}

void CloseWindow() {
  if (sdl.window == nullptr) return;
  SDL_StopTextInput();
  DestroyWindow();
  SDL_Quit();
}

}  // namespace

const DisplayBackend kWindowBackend = {OpenWindow, WindowSurfaceChanged, PumpWindow, CloseWindow};
