// A launcher gives the program no terminal; the stop signals get their default action back.
#include "window/launcher.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "platform/host/keys/keys.h"

namespace {

// On X11 SDL shows the box from a process it forks, which is told to end with its parent, so no
// box outlives the program.
void BoxDiesWithProgram() {
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
}

}  // namespace

bool StartedByLauncher() {
  return isatty(STDOUT_FILENO) == 0 && isatty(STDIN_FILENO) == 0 && !InputIsRedirected();
}

// SDL turns these signals into quit events, which nobody reads while its message box waits; with
// their default action back they end the program there as anywhere else.
void LetSignalsEndTheProgram() {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal_number, SIG_DFL);
  pthread_atfork(nullptr, nullptr, BoxDiesWithProgram);
}
