// SDL's X11 pump reads the connection a dozen times or more on every call, which at a thousand
// idle polls a second is several percent of a core. Waiting on the connection itself costs one
// system call, and the connection becomes readable the moment the server sends anything.
#include "platform/idle_wait.h"

#include <poll.h>

namespace {

// How often an idle program lets the windowing library pump all the same, for what does not come
// over the connection: its own events (a quit on SIGTERM), an input method's messages, the
// screensaver.
constexpr std::uint64_t kQuietPumpInterval_ms = 100;

struct {
  int connection_fd = -1;
  bool queue_found_empty = false;  // by the last pump, with no traffic of ours since
  std::uint64_t last_pump_ms = 0;
} idle = {};

}  // namespace

void ResetIdleWait(int connection_fd) {
  idle = {};
  idle.connection_fd = connection_fd;
}

void NoteDisplayTraffic() {
  idle.queue_found_empty = false;
}

void NotePump(bool found_events, std::uint64_t now_ms) {
  idle.queue_found_empty = !found_events;
  idle.last_pump_ms = now_ms;
}

bool WaitQuietly(std::uint64_t now_ms) {
  if (!idle.queue_found_empty || idle.connection_fd < 0) return false;
  if (now_ms - idle.last_pump_ms >= kQuietPumpInterval_ms) return false;
  pollfd connection{idle.connection_fd, POLLIN, 0};
  return poll(&connection, 1, kIdleWait_ms) == 0;
}
