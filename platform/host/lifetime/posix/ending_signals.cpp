// Holding the ending signals with the process's signal mask.
#include "platform/host/lifetime/ending_signals.h"

#include <signal.h>

#include "platform/host/lifetime/posix/signal_defaults.h"

// Blocks the ending and stopping signals on construction and puts the saved mask back on
// destruction.
struct EndingSignalsHeld::Before {
  sigset_t mask{};
};

EndingSignalsHeld::EndingSignalsHeld() : before_(std::make_unique<Before>()) {
  sigset_t held;
  sigemptyset(&held);
  for (int signal_number = 1; signal_number <= HighestSignal(); ++signal_number)
    if (EndsProcessByDefault(signal_number) || StopsProcessByDefault(signal_number))
      sigaddset(&held, signal_number);
  sigprocmask(SIG_BLOCK, &held, &before_->mask);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  // Setting the whole earlier mask, rather than unblocking, lets holds nest: an inner one ending
  // leaves the outer one's signals blocked.
  sigprocmask(SIG_SETMASK, &before_->mask, nullptr);
}
