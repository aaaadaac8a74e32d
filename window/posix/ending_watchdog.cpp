// The countdown is a one-shot timer whose expiry runs on a thread of its own, so it comes whatever
// the program's thread is stuck in. It claims the end before acting, as the program's own end
// does, so exactly one of the two ends the process and the status is the one either would give.
#include "window/posix/ending_watchdog.h"

#include <unistd.h>

#include <csignal>
#include <ctime>

#include "platform/host/lifetime/ending.h"
#include "platform/host/terminal/posix/terminal_at_once.h"

namespace {

struct {
  timer_t timer{};
  bool prepared = false;
  volatile std::sig_atomic_t armed = 0;
} watchdog = {};

// The program's own end did not begin in time: the process ends here as that end would have left
// it, the terminal put back and nothing more, since the program's thread is inside a library that
// may hold any lock.
void EndInPlaceOfTheProgram(sigval) {
  int status = 0;
  if (!ClaimEndForWatchdog(status)) return;
  RestorePromptTerminalAtOnce();
  _exit(status);
}

}  // namespace

bool PrepareEndingWatchdog() {
  if (watchdog.prepared) return true;
  sigevent expiry{};
  expiry.sigev_notify = SIGEV_THREAD;
  expiry.sigev_notify_function = EndInPlaceOfTheProgram;
  watchdog.prepared = timer_create(CLOCK_MONOTONIC, &expiry, &watchdog.timer) == 0;
  return watchdog.prepared;
}

void ArmEndingWatchdog() {
  if (!watchdog.prepared || watchdog.armed != 0) return;
  watchdog.armed = 1;
  itimerspec once{};
  once.it_value.tv_sec = kEndingWatchdogGrace_ms / 1000;
  once.it_value.tv_nsec = kEndingWatchdogGrace_ms % 1000 * 1000000L;
  timer_settime(watchdog.timer, 0, &once, nullptr);
}

void DropEndingWatchdog() {
  if (watchdog.prepared) timer_delete(watchdog.timer);
  watchdog.prepared = false;
  watchdog.armed = 0;
}
