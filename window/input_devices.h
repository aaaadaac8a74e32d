// The input devices a sleeping window must watch for game controllers: the device folder, whose
// changes mean a controller plugged in or out, and the devices the windowing library has opened.
#pragma once

#include <string>
#include <vector>

// Starts watching the device folder (/dev/input). False when it cannot be watched although it
// exists, so that the caller looks for new controllers some other way.
bool WatchInputDeviceFolder();
void StopWatchingInputDeviceFolder();
// Readable when something in the folder has changed; -1 while nothing is watched.
int InputDeviceFolderFd();
// Whether the folder changed since the last call; empties the notice.
bool TakeInputDeviceFolderChange();

// An open controller as the idle wait sees it: the device node the windowing library reads it
// from ("" when it has none, as a virtual controller), and whether the test pad's FIFO, which the
// wait watches anyway, is what drives it.
struct PadSource {
  std::string path;
  bool scripted = false;
};

// A descriptor of this process and the path it is open on.
struct OpenDescriptor {
  int fd = -1;
  std::string path;
};

// What the idle wait sleeps on for the open controllers: the library's own descriptor on each
// one's device node, which becomes readable on input and nothing else. A controller whose node is
// not known or not among `open` has nothing to sleep on (`unwatched`): it must be looked at once
// a display refresh. A scripted one needs neither.
struct PadWakeDescriptors {
  std::vector<int> fds;
  bool unwatched = false;
};
PadWakeDescriptors ChoosePadWakeDescriptors(const std::vector<PadSource>& pads,
                                            const std::vector<OpenDescriptor>& open);

// This process's descriptors that are open on input devices (event, joystick or raw HID nodes),
// with their paths: among them the ones a library reading controllers holds.
std::vector<OpenDescriptor> OpenInputDescriptors();
