// Stop requests on Windows are the console's events: Ctrl+C, Ctrl+Break, the console window
// closed, the user logging off or the system shutting down. They come on a thread of their own,
// which notes the request and wakes SDL's wait with an event; the program then ends on its own
// thread as it does for SIGINT on Linux. For a close, the system ends the process once the
// handler returns, so the handler waits for the program to get there first.
#include "window/stop_request.h"

#include <SDL.h>
#include <windows.h>

#include <atomic>

namespace {

// The system allows a closing console's programs five seconds.
constexpr DWORD kCloseGrace_ms = 4000;

struct {
  bool catching = false;
  std::atomic<bool> requested = false;
} stop = {};

BOOL WINAPI NoteStopRequest(DWORD event) {
  stop.requested = true;
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
  if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
    Sleep(kCloseGrace_ms);
  return TRUE;
}

}  // namespace

void CatchStopRequests() {
  ReleaseStopRequests();
  stop.catching = SetConsoleCtrlHandler(NoteStopRequest, TRUE) != 0;
}

void ReleaseStopRequests() {
  if (stop.catching) SetConsoleCtrlHandler(NoteStopRequest, FALSE);
  stop.catching = false;
  stop.requested = false;
}

int StopRequestFd() {
  return -1;
}

bool TakeStopRequest() {
  return stop.requested.exchange(false);
}
