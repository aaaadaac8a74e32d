// The installed program's stand-in for the end-to-end tests' scripted controller (test_pad.cpp):
// no FIFO is looked for and no virtual controller made, whatever the environment says.
#include "window/backend_internal.h"

namespace window_backend {

void OpenTestPad() {}

void RunTestPadCommands() {}

int TestPadFd() {
  return -1;
}

bool TestPadHasUnreadCommands() {
  return false;
}

SDL_JoystickID TestPadInstance() {
  return -1;
}

void CloseTestPad() {}

}  // namespace window_backend
