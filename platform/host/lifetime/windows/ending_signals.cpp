// Holding the console's ending events: their handlers wait for the lock this holds.
#include "platform/host/lifetime/ending_signals.h"

#include "platform/host/lifetime/windows/ending_events.h"

struct EndingSignalsHeld::Before {};

std::recursive_mutex& EndingEventsLock() {
  static std::recursive_mutex lock;
  return lock;
}

EndingSignalsHeld::EndingSignalsHeld() {
  EndingEventsLock().lock();
}

EndingSignalsHeld::~EndingSignalsHeld() {
  EndingEventsLock().unlock();
}
