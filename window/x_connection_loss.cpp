// Xlib calls its IO error handler when a connection fails and exits the process if the handler
// returns, so the handler never returns; its protocol error handler is called for every error
// reply, and Xlib's own one prints the request and exits. SDL offers no hook of its own for
// either. The handlers are the process's, not a connection's, so they can be set before the first
// connection is opened: SDL keeps the protocol handler it finds as the one its own safety net
// hands errors on to, and the code that expects an error (SDL's, the GL library's) catches it with
// a handler of its own for the while. A file apart from the backend's: it needs Xlib itself, not
// SDL, and like SDL, Xlib stays in window/.
#include "window/x_connection_loss.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/host/lifetime/ending.h"

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL};
constexpr int kFaultSignalCount = sizeof kFaultSignals / sizeof kFaultSignals[0];

struct {
  std::string report;  // written by the handler, which may not build it
  struct sigaction previous[kFaultSignalCount] = {};
  bool guarding = false;
} start_guard = {};

// The heap may be what broke, so only the line made beforehand is written.
void OnFaultDuringStart(int) {
  const std::string& line = start_guard.report;
  [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, line.data(), line.size());
  _exit(1);
}

int OnXConnectionLost(Display* /*display*/) {
  DisplayConnectionLost();
}

int OnXRequestRefused(Display* /*display*/, XErrorEvent* /*error*/) {
  DisplayRequestRefused();
}

}  // namespace

void WatchXConnection() {
  XSetIOErrorHandler(OnXConnectionLost);
  XSetErrorHandler(OnXRequestRefused);
}

void GuardDisplayStart() {
  start_guard.report = DisplayRequestRefusedLine();
  struct sigaction action {};
  action.sa_handler = OnFaultDuringStart;
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (int i = 0; i < kFaultSignalCount; ++i)
    sigaction(kFaultSignals[i], &action, &start_guard.previous[i]);
  start_guard.guarding = true;
}

void EndDisplayStartGuard() {
  if (!start_guard.guarding) return;
  for (int i = 0; i < kFaultSignalCount; ++i)
    sigaction(kFaultSignals[i], &start_guard.previous[i], nullptr);
  start_guard.guarding = false;
}

int XConnectionFd(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return -1;
  if (info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}
