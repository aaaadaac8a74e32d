// The window's event pump and its sleep, shared by the key polls, the paced holds and the failure
// box: where each of SDL's events goes, and the one idle wait between pumps.
//
// An idle window must cost nothing, yet see a key at once: once a pump has found the queue empty,
// an idle poll sleeps on the X connection and every other source of input (window/idle_wait.h)
// until one has something, and SDL pumps only then and after any present. A stop signal also
// writes to a pipe the sleep watches (window/stop_request.h) before SDL's own handler runs.
#include "platform/host/keys/keys.h"
#include "platform/host/lifetime/ending.h"
#include "platform/input/pad_input.h"
#include "window/backend_internal.h"
#include "window/held_at_focus.h"
#include "window/idle_wait.h"
#include "window/stop_request.h"

namespace window_backend {

namespace {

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
  // The window system's own event for a key press comes before SDL's key-down, not between the
  // key-down and its text.
  if (event.type != SDL_TEXTINPUT && event.type != SDL_SYSWMEVENT) ReleaseHeldKey();
  switch (event.type) {
    case SDL_SYSWMEVENT:
      NoteWindowSystemEvent(event.syswm.msg);
      break;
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

}  // namespace

// Until something arrives or the deadline passes: on every source of input at once where the
// display has a connection to watch, else in SDL's own wait (Wayland), a piece at a time.
void SleepUntilInput(DisplayClock::time_point deadline) {
  if (IdleWaitWatchesDisplay()) {
    WaitForInput(-1, deadline);
    return;
  }
  SDL_WaitEventTimeout(nullptr, ShorterTimeout(kUnwatchedWait_ms, MsUntil(deadline)));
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
  ExpireNotice();
  NotePump(got);
  std::vector<int> device_fds = window_state.pad_device_fds;
  if (TestPadFd() >= 0) device_fds.push_back(TestPadFd());
  SetWakeSources(device_fds, ShorterTimeout(PadWakeWithin_ms(), NoticeWakeWithin_ms()));
}

}  // namespace window_backend
