// The window as the player handles it: its size and place, full-screen and back (Alt+Enter,
// F11), the hidden cursor, the icon and the screenshot key.

#include <cstddef>
#include <cstdio>
#include <ctime>

#include "platform/draw/failure_overlay.h"
#include "platform/host/files/path_text.h"
#include "platform/host/terminal/shown_text.h"
#include "platform/input/keys_in_effect.h"
#include "platform/options/window_settings.h"
#include "platform/picture/screenshot_file.h"
#include "platform/present/letterbox.h"
#include "window/backend_internal.h"

namespace window_backend {

namespace {

// The size the window takes when it leaves full-screen: the size asked for, as far as the usable
// desktop holds it, else the largest window within most of the desktop whose picture fills it
// exactly (platform/present/letterbox.h).
void WindowedSize(int& width, int& height) {
  const WindowSettings& settings = CurrentWindowSettings();
  SDL_Rect usable{0, 0, 640, 480};
  const int display = SDL_GetWindowDisplayIndex(window_state.window);
  SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable);
  WindowSize size;
  if (settings.scale > 0) {
    size = ScaledWindowSizeWithin(settings.scale, usable.w, usable.h, settings.aspect,
                                  settings.integer_scale);
  } else {
    size = LargestWindowWithin(usable.w * kWindowedPercentOfDesktop / 100,
                               usable.h * kWindowedPercentOfDesktop / 100, settings.aspect,
                               settings.integer_scale);
  }
  width = size.width;
  height = size.height;
}

void SetSmallestWindowSize() {
  const WindowSize smallest = SmallestWindowSize(CurrentWindowSettings().aspect);
  SDL_SetWindowMinimumSize(window_state.window, smallest.width, smallest.height);
}

// Only a window the player has seen windowed has a place of theirs to go back to.
void RememberWindowedPlace() {
  if ((SDL_GetWindowFlags(window_state.window) & SDL_WINDOW_FULLSCREEN) != 0) return;
  SDL_GetWindowPosition(window_state.window, &window_state.windowed.x, &window_state.windowed.y);
  SDL_GetWindowSize(window_state.window, &window_state.windowed.w, &window_state.windowed.h);
}

// The pointer would sit over the full-screen picture; in a window it comes back once the mouse
// moves, so a player reaching for another window finds it.
void HideCursor() {
  SDL_ShowCursor(SDL_DISABLE);
  window_state.cursor_hidden = true;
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
      row[x] = index == 0 ? 0u : OpaqueArgb(palette[index]);
    }
  }
  SDL_SetWindowIcon(window_state.window, picture);
  SDL_FreeSurface(picture);
}

// Without a window manager a full-screen request only marks the window, so it is also given the
// whole desktop first; a window manager then takes over from there. Not on Wayland, where the
// compositor sizes a full-screen window, and a size asked for first is taken as the decorated
// window's, leaving the picture drawn past the output's edges.
void EnterFullscreen() {
  RememberWindowedPlace();
  HideCursor();
  if (OnWayland()) {
    SDL_SetWindowFullscreen(window_state.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect desktop{0, 0, 0, 0};
  const int display = SDL_GetWindowDisplayIndex(window_state.window);
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &desktop) == 0) {
    SDL_SetWindowPosition(window_state.window, desktop.x, desktop.y);
    SDL_SetWindowSize(window_state.window, desktop.w, desktop.h);
  }
  SDL_SetWindowFullscreen(window_state.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void LeaveFullscreen() {
  SDL_SetWindowFullscreen(window_state.window, 0);
  // SDL keeps a minimum size asked for in full-screen but gives it to the window only now.
  SetSmallestWindowSize();
  if (window_state.windowed.w > 0) {
    SDL_SetWindowSize(window_state.window, window_state.windowed.w, window_state.windowed.h);
    SDL_SetWindowPosition(window_state.window, window_state.windowed.x, window_state.windowed.y);
    return;
  }
  int width = 0;
  int height = 0;
  WindowedSize(width, height);
  SDL_SetWindowSize(window_state.window, width, height);
  SDL_SetWindowPosition(window_state.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace

// Full-screen unless a window was asked for or the player left it windowed; then at its size,
// centred, or at the size and place the player left it.
SDL_Window* CreateSdlWindow() {
  window_state.fullscreen = CurrentWindowSettings().fullscreen;
  UseRememberedWindow();
  int width = 0;
  int height = 0;
  int x = static_cast<int>(SDL_WINDOWPOS_CENTERED);
  int y = x;
  // On a high-DPI display the drawable then has the display's own pixels; presents fit the
  // letterbox to the renderer's output size, which is the drawable's, so the picture is sharp.
  std::uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (window_state.fullscreen) {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
      desktop = SDL_DisplayMode{0, 640, 480, 0, nullptr};
    width = desktop.w;
    height = desktop.h;
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else if (window_state.windowed.w > 0) {
    width = window_state.windowed.w;
    height = window_state.windowed.h;
    x = window_state.windowed.x;
    y = window_state.windowed.y;
  } else {
    WindowedSize(width, height);
  }
  window_state.opened_fullscreen = window_state.fullscreen;
  window_state.opened_width = window_state.fullscreen ? window_state.windowed.w : width;
  window_state.opened_height = window_state.fullscreen ? window_state.windowed.h : height;
  return SDL_CreateWindow(WindowTitle(CurrentKeyBindings()).c_str(), x, y, width, height, flags);
}

void PolishWindow() {
  SetSmallestWindowSize();
  SetWindowIcon();
  if (window_state.fullscreen) HideCursor();
}

// Any motion in a window counts, also the one a switch from full-screen reports when it moves the
// window under a still mouse: SDL cannot tell the two apart from where the mouse is.
void ShowCursorInWindow() {
  if (!window_state.cursor_hidden || window_state.fullscreen) return;
  SDL_ShowCursor(SDL_ENABLE);
  window_state.cursor_hidden = false;
}

// Screenshots are the surface itself, not the scaled window, so they match the replay's pictures
// and never hold the notice. The notice says in a few words what became of it; the line on
// standard error gives the whole path or reason.
void TakeScreenshot() {
  std::string written;
  std::string error;
  std::string notice;
  const bool shown = CurrentWindowSettings().screenshots_shown;
  // Which picture it is, so that a 1600 x 1200 file is no surprise, nor a squashed one.
  const std::string shape = shown ? "4:3, 1600 x 1200" : "raw 320 x 200";
  if (WriteScreenshot(CurrentWindowSettings().screenshot_dir,
                      shown ? kFourThreeScale : PictureScale{}, std::time(nullptr), &written,
                      &error)) {
    std::fprintf(stderr, "fieldmenu: screenshot saved (%s): %s\n", shape.c_str(),
                 ShownPath(written).c_str());
    notice = "Saved " + TextOfPath(PathOfText(written).filename()) + " (" + shape + ")";
  } else {
    std::fprintf(stderr, "fieldmenu: screenshot not saved: %s\n", ShownPath(error).c_str());
    notice = "Screenshot not saved: see the terminal";
  }
  std::fflush(stderr);
  window_state.hint_shown = false;
  window_state.notice_rows = FailureOverlayRows(notice, false);
  window_state.notice_until_ms = SDL_GetTicks64() + kNoticeShown_ms;
  Present();
}

// Drawn as the screenshot's notice is, at the first present: the way out in sight even where
// full-screen hides the title.
void ShowStartHint() {
  window_state.notice_rows = FailureOverlayRows(StartHint(CurrentKeyBindings()), false);
  window_state.notice_until_ms = SDL_GetTicks64() + kStartHintShown_ms;
  window_state.hint_shown = true;
}

// No present here: the key's own drawing, or the key poll after it, shows the picture without it.
void DropStartHint() {
  if (!window_state.hint_shown) return;
  window_state.hint_shown = false;
  window_state.notice_rows.clear();
  window_state.overlay_stale = true;
}

void ExpireNotice() {
  if (window_state.notice_rows.empty() || SDL_GetTicks64() < window_state.notice_until_ms) return;
  window_state.notice_rows.clear();
  window_state.hint_shown = false;
  Present();
}

int NoticeWakeWithin_ms() {
  if (window_state.notice_rows.empty()) return -1;
  const std::uint64_t now_ms = SDL_GetTicks64();
  return now_ms >= window_state.notice_until_ms
             ? 0
             : static_cast<int>(window_state.notice_until_ms - now_ms);
}

void ToggleFullscreen() {
  window_state.fullscreen = !window_state.fullscreen;
  if (window_state.fullscreen) {
    EnterFullscreen();
  } else {
    LeaveFullscreen();
  }
  Present();
}

}  // namespace window_backend
