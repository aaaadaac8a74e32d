// Xlib calls its IO error handler when a connection fails and exits the process if the handler
// returns, so the handler never returns; SDL offers no hook of its own for this. A file apart from
// the backend's: it needs Xlib itself, not SDL, and like SDL, Xlib stays in window/.
#include "window/x_connection_loss.h"

#include <X11/Xlib.h>

#include "platform/host/ending.h"

namespace {

int OnXConnectionLost(Display* /*display*/) {
  DisplayConnectionLost();
}

}  // namespace

void WatchXConnectionLoss() {
  XSetIOErrorHandler(OnXConnectionLost);
}
