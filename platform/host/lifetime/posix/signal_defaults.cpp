// The default actions of the signals, as POSIX and Linux give them: all end the process but the
// few below, so a signal added later (or a real-time one) is caught without a change here.
#include "platform/host/lifetime/posix/signal_defaults.h"

#include <signal.h>

namespace {

bool IgnoredOrContinuesByDefault(int signal_number) {
  return signal_number == SIGCHLD || signal_number == SIGCONT || signal_number == SIGURG ||
         signal_number == SIGWINCH;
}

}  // namespace

int HighestSignal() {
  return SIGRTMAX;
}

bool StopsProcessByDefault(int signal_number) {
  return signal_number == SIGTSTP || signal_number == SIGTTIN || signal_number == SIGTTOU;
}

bool EndsProcessByDefault(int signal_number) {
  if (signal_number < 1 || signal_number > HighestSignal()) return false;
  if (signal_number == SIGKILL || signal_number == SIGSTOP) return false;
  return !IgnoredOrContinuesByDefault(signal_number) && !StopsProcessByDefault(signal_number);
}
