// Started from Explorer, a GUI program has no console (the standard streams found none to attach
// to) and no keys are redirected in.
#include "window/launcher.h"

#include <windows.h>

#include "platform/host/keys/keys.h"
#include "window/stop_request.h"

bool StartedByLauncher() {
  return GetConsoleWindow() == nullptr && !InputIsRedirected();
}

// The console's events end the program with the system's own handling while the box waits.
void LetSignalsEndTheProgram() {
  ReleaseStopRequests();
}
