// The web page backend's hooks: opening and closing the page's canvas, and presenting as the
// program draws. The page's own script (web/page.js) owns the canvas, the key and button events
// and the font download; these files talk to it through a few EM_JS functions each. The other
// concerns live beside it: the event pump (event_pump.cpp), presenting (present.cpp), keys
// (keyboard.cpp), gamepads (controllers.cpp), the paced animations (paced_hold.cpp), speech
// (speech.cpp) and the failure's terminal (failure_box.cpp), sharing backend_internal.h.
//
// The program keeps its loop shape. A key poll that finds nothing hands the browser its thread
// back until the page has something for it (a key, a button, a resize): Asyncify unwinds the C++
// stack into the page's event loop and rewinds it when the page's promise settles. No timer runs
// while the menu waits, so an idle page costs nothing. Asyncify was chosen over running the
// program in a Worker on a shared key buffer because that needs SharedArrayBuffer, which a page
// only gets when its server sends cross-origin isolation headers; a static host cannot always
// send them, and the canvas would have to move to the Worker as well.
#include "web/backend.h"
#include "platform/input/pad_keys.h"
#include "platform/present/present_policy.h"
#include "web/backend_internal.h"

namespace web_backend {

namespace {

// clang-format off
EM_JS(bool, PageOpen, (int pad_repeat_delay_ms, int pad_repeat_interval_ms), {
  return fieldmenuPage.open(pad_repeat_delay_ms, pad_repeat_interval_ms);
});
EM_JS(void, PageClose, (), { fieldmenuPage.close(); });
// clang-format on

}  // namespace

bool OpenPage() {
  page = {};
  ResetPresentPolicy();
  return PageOpen(static_cast<int>(kPadRepeatDelay_ms), static_cast<int>(kPadRepeatInterval_ms));
}

void PageSurfaceChanged() {
  if (!page.polled || !DrawingShouldPresent()) return;
  Present();
  WaitForAnimationFrame();
  StartPresentRefresh();
}

void ClosePage() {
  PageClose();
}

}  // namespace web_backend

using namespace web_backend;

const DisplayBackend kWebBackend = {.open = OpenPage,
                                    .surface_changed = PageSurfaceChanged,
                                    .pump = PumpPage,
                                    .close = ClosePage,
                                    .show_failure = ShowPageFailure,
                                    .animation_step = PageAnimationStep,
                                    .end_failure = EndPageFailure};
