// The fatal prompt on the page. The page is the program's terminal: standard output shows over the
// picture (web/page.js), a person is there to read the prompt, and the answer is a key or a button
// of the page, which come through the display. So the prompt's wait is the display's alone, with
// no terminal settings to change and put back, and no signals to guard them from.
#include <emscripten.h>

#include "platform/host/terminal/prompt_wait.h"
#include "platform/host/terminal/terminal.h"

namespace {

bool prompt_waiting = false;

// The page's terminal has no keys of its own.
bool TerminalGivesNoKey(int /*wait_ms*/) {
  return false;
}

}  // namespace

bool ConsoleIsInteractive() {
  return true;
}

// The pause lets the browser run, so the report shows before it ends, and keys typed meanwhile
// reach the queue, to be discarded with the rest.
void WaitForPromptKey() {
  prompt_waiting = true;
  emscripten_sleep(static_cast<unsigned>(kPromptPause_ms));
  WaitForWindowOrConsoleKey(TerminalGivesNoKey);
  prompt_waiting = false;
}

void RestorePromptTerminal() {
  prompt_waiting = false;
}

bool PromptIsWaiting() {
  return prompt_waiting;
}
