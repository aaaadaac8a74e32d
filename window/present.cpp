// Showing the surface: the palette's colours into one streaming texture, letter-boxed into the
// renderer's output and presented; a failure's report is drawn over a copy, never the surface.
// Presenting never waits on the display: no vsync is asked for.

#include <algorithm>
#include <cstddef>

#include "platform/draw/failure_overlay.h"
#include "platform/draw/help_overlay.h"
#include "platform/options/window_settings.h"
#include "platform/present/letterbox.h"
#include "platform/present/present_policy.h"
#include "window/backend_internal.h"
#include "window/idle_wait.h"

namespace window_backend {

namespace {

void BuildColourTable() {
  const Palette& palette = CurrentPalette();
  for (int i = 0; i < kPaletteSize; ++i) window_state.argb[i] = OpaqueArgb(palette[i]);
}

// The surface itself stays as the menus left it; only what the window shows gets the help, a
// notice or the report, the report over the others.
const std::uint8_t* PixelsToShow() {
  const bool notice = window_state.failure_rows.empty() && !window_state.notice_rows.empty();
  if (window_state.failure_rows.empty() && window_state.help_rows.empty() && !notice)
    return SurfacePixels();
  window_state.composed.assign(SurfacePixels(), SurfacePixels() + kScreenWidth * kScreenHeight);
  DrawHelpOverlay(window_state.composed.data(), window_state.help_rows);
  DrawFailureOverlay(window_state.composed.data(),
                     notice ? window_state.notice_rows : window_state.failure_rows);
  return window_state.composed.data();
}

void UploadSurface() {
  void* locked = nullptr;
  int pitch_bytes = 0;
  if (SDL_LockTexture(window_state.texture, nullptr, &locked, &pitch_bytes) != 0) return;
  const std::uint8_t* source = PixelsToShow();
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked) +
                                                 static_cast<std::ptrdiff_t>(y) * pitch_bytes);
    const std::uint8_t* indices = source + y * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = window_state.argb[indices[x]];
  }
  SDL_UnlockTexture(window_state.texture);
}

}  // namespace

bool CreateTexture() {
  if (window_state.texture != nullptr) SDL_DestroyTexture(window_state.texture);
  window_state.texture =
      SDL_CreateTexture(window_state.renderer, SDL_PIXELFORMAT_ARGB8888,
                        SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  return window_state.texture != nullptr;
}

void Present() {
  if (window_state.renderer == nullptr) return;  // lost with its device and not to be had again
  // Rebuilt each time: 256 entries cost nothing beside the 64,000 pixels, and the palette is
  // loaded only after the window opens.
  BuildColourTable();
  UploadSurface();
  int output_width = 0;
  int output_height = 0;
  SDL_GetRendererOutputSize(window_state.renderer, &output_width, &output_height);
  const WindowSettings& settings = CurrentWindowSettings();
  const LetterboxRect fit =
      FitPicture(output_width, output_height, settings.aspect, settings.integer_scale);
  const SDL_Rect destination{fit.x, fit.y, fit.width, fit.height};
  SDL_SetRenderDrawColor(window_state.renderer, 0, 0, 0, 255);
  SDL_RenderClear(window_state.renderer);  // the back buffer is undefined after a present
  SDL_RenderCopy(window_state.renderer, window_state.texture, nullptr, &destination);
  SDL_RenderPresent(window_state.renderer);
  ++window_state.presents;
  window_state.overlay_stale = false;
  NoteDisplayTraffic();  // the renderer's requests may have read events in
  NoteSurfaceShown();
  StartPresentRefresh();
}

// Textures are lost when render targets are reset, and the renderer too when its device is.
void RecoverRenderer(bool device_lost) {
  if (device_lost) {
    if (window_state.texture != nullptr) SDL_DestroyTexture(window_state.texture);
    window_state.texture = nullptr;
    SDL_DestroyRenderer(window_state.renderer);
    window_state.renderer = SDL_CreateRenderer(window_state.window, -1, 0);
    if (window_state.renderer == nullptr) return;
  }
  CreateTexture();
  Present();
}

}  // namespace window_backend
