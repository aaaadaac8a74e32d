// inotify for the folder and /proc/self/fd for the open devices: the windowing library keeps its
// own descriptors and its own device monitor to itself, but both are visible from outside it, and
// it tells each controller's device node (SDL_JoystickPath), so its descriptor can be picked out.
#include "window/input_devices.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr const char* kDeviceFolder = "/dev/input";
constexpr std::string_view kDevicePrefixes[] = {"/dev/input/", "/dev/hidraw"};

struct {
  int watch_fd = -1;
} devices = {};

bool IsInputDevicePath(std::string_view path) {
  for (std::string_view prefix : kDevicePrefixes)
    if (path.substr(0, prefix.size()) == prefix) return true;
  return false;
}

}  // namespace

bool WatchInputDeviceFolder() {
  StopWatchingInputDeviceFolder();
  struct stat info {};
  if (stat(kDeviceFolder, &info) != 0) return true;  // no devices here, so none can come
  devices.watch_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (devices.watch_fd < 0) return false;
  // A node appears, then gets the permissions that let it be opened; either may come last.
  if (inotify_add_watch(devices.watch_fd, kDeviceFolder, IN_CREATE | IN_DELETE | IN_ATTRIB) < 0) {
    StopWatchingInputDeviceFolder();
    return false;
  }
  return true;
}

void StopWatchingInputDeviceFolder() {
  if (devices.watch_fd >= 0) close(devices.watch_fd);
  devices.watch_fd = -1;
}

int InputDeviceFolderFd() {
  return devices.watch_fd;
}

bool TakeInputDeviceFolderChange() {
  if (devices.watch_fd < 0) return false;
  bool changed = false;
  alignas(inotify_event) char events[4096];
  while (read(devices.watch_fd, events, sizeof events) > 0) changed = true;
  return changed;
}

PadWakeDescriptors ChoosePadWakeDescriptors(const std::vector<PadSource>& pads,
                                            const std::vector<OpenDescriptor>& open) {
  PadWakeDescriptors chosen;
  for (const PadSource& pad : pads) {
    if (pad.scripted) continue;
    bool found = false;
    for (const OpenDescriptor& descriptor : open) {
      if (pad.path.empty() || descriptor.path != pad.path) continue;
      found = true;
      if (std::find(chosen.fds.begin(), chosen.fds.end(), descriptor.fd) == chosen.fds.end())
        chosen.fds.push_back(descriptor.fd);
    }
    if (!found) chosen.unwatched = true;
  }
  return chosen;
}

std::vector<OpenDescriptor> OpenInputDescriptors() {
  std::vector<OpenDescriptor> found;
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) return found;
  const int own_fd = dirfd(folder);
  while (const dirent* entry = readdir(folder)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || fd == own_fd) continue;
    char target[256];
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    if (length > 0 && IsInputDevicePath(std::string_view(target, length)))
      found.push_back({static_cast<int>(fd), std::string(target, length)});
  }
  closedir(folder);
  return found;
}
