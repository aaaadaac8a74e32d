// One wait beside the display, so every reader gives the window's idle wait the same chance.
#include "platform/host/keys/posix/input_wait.h"

#include "platform/display.h"

int PollBesideDisplay(pollfd& ready, int own_wait_ms) {
  if (!DisplaySleepsOnInput()) return poll(&ready, 1, own_wait_ms);
  WaitForDisplayOrInput(ready.fd);
  return poll(&ready, 1, 0);
}
