// On Windows SDL finds game controllers by itself and wakes its own wait for them: there is no
// device folder to watch and no descriptor to sleep on.
#include "window/input_devices.h"

bool WatchInputDeviceFolder() {
  return false;
}

void StopWatchingInputDeviceFolder() {}

int InputDeviceFolderFd() {
  return -1;
}

bool TakeInputDeviceFolderChange() {
  return false;
}

PadWakeDescriptors ChoosePadWakeDescriptors(const std::vector<PadSource>& pads,
                                            const std::vector<OpenDescriptor>&) {
  return PadWakeDescriptors{{}, !pads.empty()};
}

std::vector<OpenDescriptor> OpenInputDescriptors() {
  return {};
}
