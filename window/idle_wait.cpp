// SDL's X11 pump reads the connection a dozen times or more on every call, and SDL's own wait
// turns into a 1 ms sleep loop once a joystick is open. One poll over every descriptor that can
// bring input costs one system call per wake-up, and the connection becomes readable the moment
// the server sends anything: after a pump has drained what Xlib had read, nothing can be waiting
// that the connection will not signal.
#include "window/idle_wait.h"

#include <poll.h>

#include <cstdint>
#include <vector>

#include "window/input_devices.h"
#include "window/stop_request.h"

namespace {

struct {
  int connection_fd = -1;
  bool queue_found_empty = false;  // by the last pump, with no traffic of ours since
  std::int64_t last_pump_ms = 0;
  std::vector<int> device_fds;
  int wake_within_ms = -1;
} idle = {};

std::int64_t NowMs() {
  using std::chrono::milliseconds;
  return std::chrono::duration_cast<milliseconds>(DisplayClock::now().time_since_epoch()).count();
}

void Watch(std::vector<pollfd>& watched, int fd) {
  if (fd >= 0) watched.push_back(pollfd{fd, POLLIN, 0});
}

}  // namespace

void ResetIdleWait(int connection_fd) {
  idle = {};
  idle.connection_fd = connection_fd;
}

bool IdleWaitWatchesDisplay() {
  return idle.connection_fd >= 0;
}

void NoteDisplayTraffic() {
  idle.queue_found_empty = false;
}

void NotePump(bool found_events) {
  idle.queue_found_empty = !found_events;
  idle.last_pump_ms = NowMs();
}

void SetWakeSources(const std::vector<int>& device_fds, int wake_within_ms) {
  idle.device_fds = device_fds;
  idle.wake_within_ms = wake_within_ms;
}

// A controller's devices join the watch only once kDeviceWakeInterval_ms has passed since the last
// pump; until then the sleep watches the rest, so a device that always has something wakes it at
// most once in that interval.
void WaitForInput(int input_fd, DisplayClock::time_point deadline) {
  if (!idle.queue_found_empty || idle.connection_fd < 0) return;
  const std::int64_t devices_from_ms = idle.last_pump_ms + kDeviceWakeInterval_ms;
  const std::int64_t wake_at_ms =
      idle.wake_within_ms < 0 ? -1 : idle.last_pump_ms + idle.wake_within_ms;
  for (;;) {
    const std::int64_t now_ms = NowMs();
    std::vector<pollfd> watched;
    Watch(watched, idle.connection_fd);
    Watch(watched, input_fd);
    Watch(watched, StopRequestFd());
    Watch(watched, InputDeviceFolderFd());
    int timeout_ms =
        wake_at_ms < 0 ? -1 : static_cast<int>(std::max<std::int64_t>(0, wake_at_ms - now_ms));
    timeout_ms = ShorterTimeout(timeout_ms, MsUntil(deadline));
    const bool devices_wait = !idle.device_fds.empty() && now_ms < devices_from_ms;
    if (devices_wait) {
      timeout_ms = ShorterTimeout(timeout_ms, static_cast<int>(devices_from_ms - now_ms));
    } else {
      for (int fd : idle.device_fds) Watch(watched, fd);
    }
    if (timeout_ms == 0) return;
    // Something arrived, or a signal came: either way the caller pumps next.
    if (poll(watched.data(), watched.size(), timeout_ms) != 0) return;
    if (!devices_wait) return;  // the longest sleep asked for is over
  }
}
