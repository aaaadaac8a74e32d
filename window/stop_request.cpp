// The self-pipe for stop signals: the handler only sets a flag and writes a byte, both safe in a
// signal handler; whoever sleeps on the pipe then ends the program on its own thread. The signal
// also starts the ending watchdog, for a program whose thread is stuck where it cannot look.
#include "window/stop_request.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

#include "window/posix/ending_watchdog.h"

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT};
constexpr int kStopSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];

struct {
  int pipe_fds[2] = {-1, -1};
  bool caught[kStopSignalCount] = {};
  struct sigaction previous[kStopSignalCount] = {};
} stop = {};

volatile std::sig_atomic_t stop_requested = 0;

int CaughtIndex(int signal_number) {
  for (int i = 0; i < kStopSignalCount; ++i)
    if (kStopSignals[i] == signal_number) return i;
  return 0;
}

// The handler found in place goes on being called after ours: the windowing library's turns the
// signal into a quit event of its own, which ends its own waits (a message box's, say) too.
void NoteStopRequest(int signal_number) {
  stop_requested = 1;
  ArmEndingWatchdog();
  const char byte = 's';
  // A full pipe already says the same; the result does not matter.
  [[maybe_unused]] const ssize_t written = write(stop.pipe_fds[1], &byte, 1);
  const struct sigaction& previous = stop.previous[CaughtIndex(signal_number)];
  if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL &&
      previous.sa_handler != SIG_IGN)
    previous.sa_handler(signal_number);
}

bool OpenPipe() {
  if (pipe2(stop.pipe_fds, O_NONBLOCK | O_CLOEXEC) == 0) return true;
  stop.pipe_fds[0] = stop.pipe_fds[1] = -1;
  return false;
}

}  // namespace

void CatchStopRequests() {
  ReleaseStopRequests();
  if (!OpenPipe()) return;
  PrepareEndingWatchdog();
  for (int i = 0; i < kStopSignalCount; ++i) {
    if (sigaction(kStopSignals[i], nullptr, &stop.previous[i]) != 0) continue;
    if (stop.previous[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = NoteStopRequest;
    sigemptyset(&action.sa_mask);
    stop.caught[i] = sigaction(kStopSignals[i], &action, nullptr) == 0;
  }
}

void ReleaseStopRequests() {
  for (int i = 0; i < kStopSignalCount; ++i) {
    if (stop.caught[i]) sigaction(kStopSignals[i], &stop.previous[i], nullptr);
    stop.caught[i] = false;
  }
  for (int& fd : stop.pipe_fds) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  stop_requested = 0;
}

int StopRequestFd() {
  return stop.pipe_fds[0];
}

bool TakeStopRequest() {
  if (stop.pipe_fds[0] >= 0) {
    char bytes[16];
    while (read(stop.pipe_fds[0], bytes, sizeof bytes) > 0) {
    }
  }
  const bool requested = stop_requested != 0;
  stop_requested = 0;
  return requested;
}
