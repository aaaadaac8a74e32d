// The fatal prompt's key wait on the console: the terminal switched to unechoed single keys for
// the wait only, and put back on every way out, a terminating signal included.
#include "platform/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <string>

#include "platform/display.h"
#include "platform/key_queue.h"

namespace {

// Lets the report be read before keys count, so a key pressed just before it is not taken.
constexpr long kPromptPause_ms = 200;
// How long one look at the terminal waits: short while a window needs pumping in between, so the
// window stays responsive; longer otherwise. Never zero, so the wait does not spin.
constexpr int kTerminalWaitWithWindow_ms = 1;
constexpr int kTerminalWait_ms = 10;
constexpr int kCaughtSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kCaughtSignalCount = sizeof kCaughtSignals / sizeof kCaughtSignals[0];

struct {
  bool waiting = false;
  bool terminal_changed = false;
  termios saved{};
  bool handler_installed[kCaughtSignalCount] = {};
  struct sigaction previous[kCaughtSignalCount] = {};
} prompt = {};

// Only async-signal-safe calls here: the terminal goes back as it was, then the signal takes its
// usual course with the disposition it had before the prompt.
void RestoreAndReraise(int signal_number) {
  if (prompt.terminal_changed) tcsetattr(STDIN_FILENO, TCSANOW, &prompt.saved);
  for (int i = 0; i < kCaughtSignalCount; ++i)
    if (kCaughtSignals[i] == signal_number) sigaction(signal_number, &prompt.previous[i], nullptr);
  raise(signal_number);
}

// A signal the process ignores stays ignored; the others restore the terminal before they act.
void InstallSignalHandlers() {
  for (int i = 0; i < kCaughtSignalCount; ++i) {
    if (sigaction(kCaughtSignals[i], nullptr, &prompt.previous[i]) != 0) continue;
    if (prompt.previous[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RestoreAndReraise;
    sigemptyset(&action.sa_mask);
    prompt.handler_installed[i] = sigaction(kCaughtSignals[i], &action, nullptr) == 0;
  }
}

void RemoveSignalHandlers() {
  for (int i = 0; i < kCaughtSignalCount; ++i) {
    if (prompt.handler_installed[i]) sigaction(kCaughtSignals[i], &prompt.previous[i], nullptr);
    prompt.handler_installed[i] = false;
  }
}

// Single keys without echo; Ctrl+C is then a key like any other, not an interrupt.
void EnterKeyMode() {
  if (tcgetattr(STDIN_FILENO, &prompt.saved) != 0) return;
  termios keys = prompt.saved;
  keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  keys.c_cc[VMIN] = 1;
  keys.c_cc[VTIME] = 0;
  prompt.terminal_changed = true;  // before the change, so a signal in between restores too
  if (tcsetattr(STDIN_FILENO, TCSANOW, &keys) != 0) prompt.terminal_changed = false;
}

void Pause() {
  timespec pause{0, kPromptPause_ms * 1000000L};
  while (nanosleep(&pause, &pause) != 0) {
  }
}

// True when the terminal gave a key, or can give none any more (hung up, closed).
bool TerminalAnswered(int wait_ms) {
  pollfd ready{STDIN_FILENO, POLLIN, 0};
  const int count = poll(&ready, 1, wait_ms);
  if (count <= 0) return false;
  if ((ready.revents & POLLIN) == 0) return true;
  // A key may arrive as several bytes (an escape sequence); one read takes them as one key.
  char bytes[64];
  const ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
  return got >= 0 || (errno != EINTR && errno != EAGAIN);
}

bool DisplayAnswered() {
  if (!DisplayIsOpen()) return false;
  CurrentDisplayBackend().pump(true);
  std::string key;
  return TakeQueuedKey(key);
}

struct RestoreOnExit {
  ~RestoreOnExit() { RestorePromptTerminal(); }
};

}  // namespace

void WaitForPromptKey() {
  RestoreOnExit restore;
  prompt.waiting = true;
  InstallSignalHandlers();
  EnterKeyMode();
  Pause();
  tcflush(STDIN_FILENO, TCIFLUSH);
  // Keys typed into the window before now may still be among its unread events; taking them into
  // the queue first lets them be discarded with the rest. The pump also shows any last drawing.
  if (DisplayIsOpen()) CurrentDisplayBackend().pump(false);
  ClearKeyQueue();
  const int wait_ms = DisplayIsOpen() ? kTerminalWaitWithWindow_ms : kTerminalWait_ms;
  while (!DisplayAnswered() && !TerminalAnswered(wait_ms)) {
  }
  // The rest of a multi-byte key must not reach whatever reads the terminal next.
  tcflush(STDIN_FILENO, TCIFLUSH);
}

void RestorePromptTerminal() {
  if (prompt.terminal_changed) tcsetattr(STDIN_FILENO, TCSANOW, &prompt.saved);
  prompt.terminal_changed = false;
  RemoveSignalHandlers();
  prompt.waiting = false;
}

bool PromptIsWaiting() {
  return prompt.waiting;
}
