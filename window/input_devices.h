// The input devices a sleeping window must watch for game controllers: the device folder, whose
// changes mean a controller plugged in or out, and the devices the windowing library has opened.
#pragma once

#include <vector>

// Starts watching the device folder (/dev/input). False when it cannot be watched although it
// exists, so that the caller looks for new controllers some other way.
bool WatchInputDeviceFolder();
void StopWatchingInputDeviceFolder();
// Readable when something in the folder has changed; -1 while nothing is watched.
int InputDeviceFolderFd();
// Whether the folder changed since the last call; empties the notice.
bool TakeInputDeviceFolderChange();

// The descriptors of this process that are open on input devices (event, joystick or raw HID
// nodes): the ones a library reading controllers holds, which become readable on input.
std::vector<int> OpenInputDeviceFds();
