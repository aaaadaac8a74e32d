// The fatal prompt's key wait on the console: the terminal switched to unechoed single keys for
// the wait only, and put back on every way out: any signal that ends the process, and a stop,
// after which a continue switches it again.
#include "platform/host/terminal/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/host/keys/posix/input_wait.h"
#include "platform/host/lifetime/posix/signal_defaults.h"
#include "platform/host/terminal/posix/terminal_at_once.h"
#include "platform/host/terminal/prompt_wait.h"

namespace {

// Every signal whose default action ends or stops the process is caught, not a list of the
// likely ones: any of them (SIGIO, SIGPWR, a real-time signal, SIGSEGV sent by kill) would
// otherwise leave the terminal without echo. A stop gives the terminal back first, and a continue
// takes it again for the rest of the wait. Handlers are kept by signal number.
constexpr int kSignalSlots = NSIG;

bool Caught(int signal_number) {
  return EndsProcessByDefault(signal_number) || StopsProcessByDefault(signal_number) ||
         signal_number == SIGCONT;
}

struct {
  bool waiting = false;
  volatile std::sig_atomic_t terminal_changed = false;  // read by the signal handlers
  termios saved{};
  termios keys{};
  bool handler_installed[kSignalSlots] = {};
  struct sigaction previous[kSignalSlots] = {};
} prompt = {};

// Signal handlers make only async-signal-safe calls and leave errno as they found it.
void PutBackSettings() {
  if (prompt.terminal_changed) tcsetattr(STDIN_FILENO, TCSANOW, &prompt.saved);
}

// The terminal goes back as it was, then the signal takes its usual course with the disposition
// it had before the prompt.
void RestoreAndReraise(int signal_number) {
  const int saved_errno = errno;
  PutBackSettings();
  sigaction(signal_number, &prompt.previous[signal_number], nullptr);
  // The signal is held while its handler runs, so it acts on return; a fault (SIGSEGV, SIGBUS)
  // then happens again at the same instruction, now with its usual action.
  raise(signal_number);
  errno = saved_errno;
}

void InstallHandler(int signal_number);

// Stops the way the stop signal would have without the prompt, with the terminal given back
// meanwhile; execution goes on here once the process is continued.
void RestoreAndStop(int signal_number) {
  const int saved_errno = errno;
  PutBackSettings();
  sigaction(signal_number, &prompt.previous[signal_number], nullptr);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  raise(signal_number);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);  // the stop happens here
  InstallHandler(signal_number);
  errno = saved_errno;
}

void ReapplyKeyMode(int) {
  const int saved_errno = errno;
  if (prompt.terminal_changed) tcsetattr(STDIN_FILENO, TCSANOW, &prompt.keys);
  errno = saved_errno;
}

void InstallHandler(int signal_number) {
  struct sigaction action {};
  action.sa_handler = StopsProcessByDefault(signal_number) ? RestoreAndStop
                      : signal_number == SIGCONT           ? ReapplyKeyMode
                                                           : RestoreAndReraise;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  prompt.handler_installed[signal_number] = sigaction(signal_number, &action, nullptr) == 0;
}

// A signal the process ignores stays ignored; the others restore the terminal before they act.
// Numbers the C library keeps for itself refuse a handler and are passed over.
void InstallSignalHandlers() {
  for (int signal_number = 1; signal_number < kSignalSlots; ++signal_number) {
    if (!Caught(signal_number)) continue;
    if (sigaction(signal_number, nullptr, &prompt.previous[signal_number]) != 0) continue;
    if (prompt.previous[signal_number].sa_handler == SIG_IGN) continue;
    InstallHandler(signal_number);
  }
}

void RemoveSignalHandlers() {
  for (int signal_number = 1; signal_number < kSignalSlots; ++signal_number) {
    if (prompt.handler_installed[signal_number])
      sigaction(signal_number, &prompt.previous[signal_number], nullptr);
    prompt.handler_installed[signal_number] = false;
  }
}

// Holds the caught signals back while the settings go back, so that neither a continue re-applies
// the key mode after it nor an ending signal acts before it; they take their course afterwards.
class CaughtSignalsHeld {
 public:
  CaughtSignalsHeld() {
    sigset_t caught;
    sigemptyset(&caught);
    for (int signal_number = 1; signal_number < kSignalSlots; ++signal_number)
      if (Caught(signal_number)) sigaddset(&caught, signal_number);
    sigprocmask(SIG_BLOCK, &caught, &before_);
  }
  ~CaughtSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_{};
};

// Single keys without echo; Ctrl+C is then a key like any other, not an interrupt.
void EnterKeyMode() {
  if (tcgetattr(STDIN_FILENO, &prompt.saved) != 0) return;
  prompt.keys = prompt.saved;
  prompt.keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  prompt.keys.c_cc[VMIN] = 1;
  prompt.keys.c_cc[VTIME] = 0;
  prompt.terminal_changed = true;  // before the change, so a signal in between restores too
  if (tcsetattr(STDIN_FILENO, TCSANOW, &prompt.keys) != 0) prompt.terminal_changed = false;
}

void Pause() {
  timespec pause{0, kPromptPause_ms * 1000000L};
  while (nanosleep(&pause, &pause) != 0) {
  }
}

// True when the terminal gave a key, or can give none any more (hung up, closed).
bool TerminalAnswered(int wait_ms) {
  pollfd ready{STDIN_FILENO, POLLIN, 0};
  // The window's wait sleeps on the terminal and the display together until either has something.
  const int count = PollBesideDisplay(ready, wait_ms);
  if (count <= 0) return false;
  if ((ready.revents & POLLIN) == 0) return true;
  // A key may arrive as several bytes (an escape sequence); one read takes them as one key.
  char bytes[64];
  const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
  return got >= 0 || (errno != EINTR && errno != EAGAIN);
}

// The program blocks SIGTTOU (SecureStandardStreams); during the wait it acts again, so that a job
// sent to the background stops at its next change of the terminal, as a stop during the wait does.
class TerminalStopsLetThrough {
 public:
  TerminalStopsLetThrough() {
    sigset_t terminal_output;
    sigemptyset(&terminal_output);
    sigaddset(&terminal_output, SIGTTOU);
    sigprocmask(SIG_UNBLOCK, &terminal_output, &before_);
  }
  ~TerminalStopsLetThrough() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_{};
};

}  // namespace

// The prompt is only for a person at the console: with either end redirected nobody would see it
// or could answer it. Nor can a program answer it whose terminal belongs to another job (started
// with "&", or under `timeout`, which runs it in a process group of its own): its key mode would
// stop it (SIGTTOU) until someone brought it to the foreground, and a kill could not end it
// meanwhile. The same for a terminal that is not the program's controlling one (after setsid):
// nobody's keys are meant for it. Such a program reports and ends at once. (The page's terminal
// has no jobs; its backend answers that the program is its foreground.)
bool ConsoleIsInteractive() {
  if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) return false;
  return tcgetpgrp(STDIN_FILENO) == getpgrp();
}

void WaitForPromptKey() {
  const TerminalStopsLetThrough stops;  // until after the terminal is restored
  const PromptTerminalRestorer restore;
  prompt.waiting = true;
  InstallSignalHandlers();
  EnterKeyMode();
  Pause();
  tcflush(STDIN_FILENO, TCIFLUSH);
  WaitForWindowOrConsoleKey(TerminalAnswered);
  // The rest of a multi-byte key must not reach whatever reads the terminal next.
  tcflush(STDIN_FILENO, TCIFLUSH);
}

void RestorePromptTerminal() {
  CaughtSignalsHeld held;
  PutBackSettings();
  prompt.terminal_changed = false;
  RemoveSignalHandlers();
  prompt.waiting = false;
}

void RestorePromptTerminalAtOnce() {
  const int saved_errno = errno;
  PutBackSettings();
  errno = saved_errno;
}

bool PromptIsWaiting() {
  return prompt.waiting;
}
