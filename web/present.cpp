// Showing the surface on the page's canvas, letter-boxed as the window's settings say; the help is
// drawn over a copy, never the surface.
//
// Presenting follows the window's policy (platform/present/present_policy.h): every key poll
// presents what is still pending, and a drawing step presents when a display refresh has passed. A
// canvas shows nothing new until the browser has its thread back, so a refresh here is counted from
// the moment the program last got the thread, and a drawing step that presents also waits for the
// next animation frame. Drawing in answer to a key, which takes a few milliseconds, thus runs
// straight through to the poll that shows it; only a longer stretch of drawing is shown while it
// goes on, a frame at a time.
#include <cstring>

#include "platform/draw/help_overlay.h"
#include "platform/draw/palette.h"
#include "platform/options/window_settings.h"
#include "platform/present/letterbox.h"
#include "platform/present/present_policy.h"
#include "web/backend_internal.h"

namespace web_backend {

namespace {

// clang-format off
EM_JS(int, PageCanvasWidth, (), { return fieldmenuPage.canvasWidth(); });
EM_JS(int, PageCanvasHeight, (), { return fieldmenuPage.canvasHeight(); });
EM_JS(void, PageShow, (const std::uint8_t* rgba, int x, int y, int width, int height), {
  fieldmenuPage.show(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4), x, y, width, height);
});
// True once after the canvas changed size, which wipes it.
EM_JS(bool, PageTakeResize, (), { return fieldmenuPage.takeResize(); });
EM_ASYNC_JS(void, PageWaitForFrame, (), { await fieldmenuPage.nextFrame(); });
// clang-format on

// The palette is looked up again at every present: 256 entries cost nothing beside the 64,000
// pixels, and the palette is only loaded after the page is opened.
void ConvertSurface() {
  std::uint8_t colours[kPaletteSize][4];
  const Palette& palette = CurrentPalette();
  for (int i = 0; i < kPaletteSize; ++i) {
    const Rgb8 wide = WidenedColour(palette[i]);
    colours[i][0] = wide.r;
    colours[i][1] = wide.g;
    colours[i][2] = wide.b;
    colours[i][3] = 255;
  }
  // The surface stays as the menus left it; only what the page shows gets the help.
  const std::uint8_t* indices = SurfacePixels();
  if (!page.help_rows.empty()) {
    std::memcpy(pictures.composed, indices, sizeof pictures.composed);
    DrawHelpOverlay(pictures.composed, page.help_rows);
    indices = pictures.composed;
  }
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
    std::memcpy(&pictures.rgba[i * 4], colours[indices[i]], 4);
}

}  // namespace

void Present() {
  ConvertSurface();
  const WindowSettings& settings = CurrentWindowSettings();
  const LetterboxRect fit =
      FitPicture(PageCanvasWidth(), PageCanvasHeight(), settings.aspect, settings.integer_scale);
  PageShow(pictures.rgba, fit.x, fit.y, fit.width, fit.height);
  NoteSurfaceShown();
  page.help_changed = false;
}

// A resize wipes the canvas, so it is drawn again even with nothing new; so is the help coming or
// going, which changes what is shown but not the surface.
void PresentIfPendingOrWiped() {
  if (PageTakeResize() || page.help_changed) {
    Present();
  } else {
    PresentIfPending(Present);
  }
}

void WaitForAnimationFrame() {
  PageWaitForFrame();
}

}  // namespace web_backend
