// A failure the person at the window can see: the report over the picture at once, and from a
// desktop launcher also in a message box, which also names what the failure was reading and what
// the program told on standard error. A failure before the window opens (a refused option, a bad
// settings line) gets the box too.
#include <string_view>

#include "platform/draw/failure_overlay.h"
#include "platform/host/keys/keys.h"
#include "platform/host/terminal/user_messages.h"
#include "window/backend_internal.h"
#include "window/failure_box.h"
#include "window/idle_wait.h"
#include "window/input_devices.h"
#include "window/launcher.h"
#include "window/stop_request.h"

// No window yet: SDL shows a box of its own without one, and without a display nothing can be
// shown, which the lines on standard error already cover.
void ShowStartFailureBox() {
  if (!StartedByLauncher() || ToldLines().empty()) return;
  const std::string text = FailureBoxText("");
  LetSignalsEndTheProgram();
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, window_backend::kFailureBoxTitle, text.c_str(),
                           nullptr);
}

namespace window_backend {

namespace {

// Whether the event answers the window's question for a key; a window shown again is redrawn.
bool AnswersFailure(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN || event.type == SDL_QUIT) return true;
  if (event.type != SDL_WINDOWEVENT) return false;
  if (event.window.event == SDL_WINDOWEVENT_CLOSE) return true;
  if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
      event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
    Present();
  return false;
}

// Until a key is pressed in the window, it is closed or a stop is requested, keeping it drawn
// meanwhile. It sleeps in the idle wait like a key poll, on the stop requests caught again now
// that no message box needs their default action; the controllers are closed by now, and a new
// one would have nothing to answer.
void WaitForWindowKey() {
  CatchStopRequests();
  StopWatchingInputDeviceFolder();
  SetWakeSources({}, -1);
  for (;;) {
    if (TakeStopRequest()) return;
    SDL_Event event;
    bool got = false;
    while (SDL_PollEvent(&event) != 0) {
      got = true;
      if (AnswersFailure(event)) return;
    }
    NotePump(got);
    SleepUntilInput(kNoDisplayDeadline);
  }
}

}  // namespace

// The report over the picture at once; from a launcher also in a message box, which a key or its
// button dismisses. Should SDL have no way to show a box (an X server without the fonts it
// needs), the window itself asks for the key.
void ShowWindowFailure(std::string_view report, bool with_prompt) {
  StopWatchingPads();
  window_state.failure_rows = FailureOverlayRows(report, with_prompt);
  Present();
  if (!StartedByLauncher()) return;
  const std::string text = FailureBoxText(report);
  LetSignalsEndTheProgram();
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kFailureBoxTitle, text.c_str(),
                               window_state.window) == 0)
    return;
  window_state.failure_rows = FailureOverlayRows(report, true);
  Present();
  WaitForWindowKey();
}

}  // namespace window_backend
