// The fatal prompt on a Windows console: the console's input taken one key at a time, unechoed,
// with Ctrl+C a key like any other, and its mode put back on every way out.
#include "platform/host/terminal/terminal.h"

#include <windows.h>

#include "platform/host/terminal/prompt_wait.h"

namespace {

struct {
  bool waiting = false;
  bool mode_changed = false;
  DWORD saved_mode = 0;
} prompt = {};

HANDLE ConsoleInput() {
  return GetStdHandle(STD_INPUT_HANDLE);
}

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

void EnterKeyMode() {
  if (GetConsoleMode(ConsoleInput(), &prompt.saved_mode) == 0) return;
  const DWORD keys = prompt.saved_mode & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                                             ENABLE_PROCESSED_INPUT);
  prompt.mode_changed = SetConsoleMode(ConsoleInput(), keys) != 0;
}

// True when a key went down at the console, or the console can give none any more.
bool ConsoleAnswered(int wait_ms) {
  const DWORD woke = WaitForSingleObject(ConsoleInput(), static_cast<DWORD>(wait_ms));
  if (woke == WAIT_TIMEOUT) return false;
  if (woke != WAIT_OBJECT_0) return true;
  INPUT_RECORD records[16];
  DWORD got = 0;
  if (ReadConsoleInputW(ConsoleInput(), records, 16, &got) == 0) return true;
  for (DWORD i = 0; i < got; ++i)
    if (records[i].EventType == KEY_EVENT && records[i].Event.KeyEvent.bKeyDown) return true;
  return false;
}

}  // namespace

// Both ends must be the console itself: with either redirected nobody would see the prompt or
// could answer it.
bool ConsoleIsInteractive() {
  return IsConsole(ConsoleInput()) && IsConsole(GetStdHandle(STD_OUTPUT_HANDLE));
}

void WaitForPromptKey() {
  const PromptTerminalRestorer restore;
  prompt.waiting = true;
  EnterKeyMode();
  Sleep(static_cast<DWORD>(kPromptPause_ms));
  FlushConsoleInputBuffer(ConsoleInput());
  WaitForWindowOrConsoleKey(ConsoleAnswered);
  FlushConsoleInputBuffer(ConsoleInput());
}

void RestorePromptTerminal() {
  if (prompt.mode_changed) SetConsoleMode(ConsoleInput(), prompt.saved_mode);
  prompt.mode_changed = false;
  prompt.waiting = false;
}

bool PromptIsWaiting() {
  return prompt.waiting;
}
