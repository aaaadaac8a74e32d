// A Windows window has no display server to lose and no connection to sleep on: SDL's own waits
// cover it.
#include "window/x_connection_loss.h"

void WatchXConnection() {}

void GuardDisplayStart() {}

void EndDisplayStartGuard() {}

int XConnectionFd(SDL_Window*) {
  return -1;
}
