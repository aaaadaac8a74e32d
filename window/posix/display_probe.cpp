// The probe's thread and the caller share a small state on the heap, kept alive by whichever of
// the two lets go last, since the thread may outlive the wait.
#include "window/posix/display_probe.h"

#include <X11/Xlib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

struct Probe {
  std::mutex mutex;
  std::condition_variable done;
  bool answered = false;
  bool finished = false;
};

void Connect(const std::shared_ptr<Probe>& probe) {
  // A server that refuses or is not there answers at once, with no connection: SDL then says why.
  Display* display = XOpenDisplay(nullptr);
  if (display != nullptr) XCloseDisplay(display);
  std::lock_guard lock(probe->mutex);
  probe->answered = true;
  probe->finished = true;
  probe->done.notify_all();
}

}  // namespace

bool XDisplayAnswersWithin(int limit_ms) {
  const auto probe = std::make_shared<Probe>();
  try {
    std::thread(Connect, probe).detach();
  } catch (const std::system_error&) {
    return true;  // no thread to probe on: SDL connects as it always has
  }
  std::unique_lock lock(probe->mutex);
  probe->done.wait_for(lock, std::chrono::milliseconds(limit_ms), [&] { return probe->finished; });
  return probe->answered;
}
