#include "platform/host/terminal/prompt_wait.h"

#include <string>

#include "platform/display.h"
#include "platform/host/keys/key_queue.h"
#include "platform/host/terminal/terminal.h"

namespace {

// How long one look at the console waits when the window's idle wait cannot watch both: short
// while a window needs pumping in between, so the window stays responsive; longer otherwise.
// Never zero, so the wait does not spin.
constexpr int kConsoleWaitWithWindow_ms = 1;
constexpr int kConsoleWait_ms = 10;

// A display whose connection the idle wait watches is slept on beside the console by
// `console_answered`; any other (a web page's, which must give the browser its turn) may sleep in
// its own pump.
bool DisplayAnswered() {
  if (!DisplayIsOpen()) return false;
  PumpDisplay(!DisplaySleepsOnInput());
  std::string key;
  return TakeQueuedKey(key);
}

}  // namespace

void WaitForWindowOrConsoleKey(bool (*console_answered)(int wait_ms)) {
  // Keys typed into the window before now may still be among its unread events; taking them into
  // the queue first lets them be discarded with the rest.
  if (DisplayIsOpen()) PumpDisplay(false);
  ClearKeyQueue();
  const int wait_ms = DisplayIsOpen() ? kConsoleWaitWithWindow_ms : kConsoleWait_ms;
  while (!DisplayAnswered() && !console_answered(wait_ms)) {
  }
}

PromptTerminalRestorer::~PromptTerminalRestorer() {
  RestorePromptTerminal();
}
