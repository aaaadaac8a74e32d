// On Windows no display connection is there to sleep on: the idle wait watches nothing, and the
// window's waits are SDL's own (SleepUntilInput), which any window message, controller or stop
// request (an event of its own) ends.
#include "window/idle_wait.h"

void ResetIdleWait(int) {}

bool IdleWaitWatchesDisplay() {
  return false;
}

void NoteDisplayTraffic() {}

void NotePump(bool) {}

void SetWakeSources(const std::vector<int>&, int) {}

void WaitForInput(int, DisplayClock::time_point) {}
