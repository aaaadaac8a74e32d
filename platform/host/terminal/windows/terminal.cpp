// The fatal prompt on a Windows console: the console's input taken one key at a time, unechoed,
// with Ctrl+C a key like any other, and its mode put back on every way out.
#include "platform/host/terminal/terminal.h"

#include <windows.h>

#include <string>

#include "platform/display.h"
#include "platform/host/keys/key_queue.h"

namespace {

// Lets the report be read before keys count, so a key pressed just before it is not taken.
constexpr DWORD kPromptPause_ms = 200;
// How long one look at the console waits: short while a window needs pumping in between.
constexpr DWORD kConsoleWaitWithWindow_ms = 1;
constexpr DWORD kConsoleWait_ms = 10;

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
bool ConsoleAnswered(DWORD wait_ms) {
  const DWORD woke = WaitForSingleObject(ConsoleInput(), wait_ms);
  if (woke == WAIT_TIMEOUT) return false;
  if (woke != WAIT_OBJECT_0) return true;
  INPUT_RECORD records[16];
  DWORD got = 0;
  if (ReadConsoleInputW(ConsoleInput(), records, 16, &got) == 0) return true;
  for (DWORD i = 0; i < got; ++i)
    if (records[i].EventType == KEY_EVENT && records[i].Event.KeyEvent.bKeyDown) return true;
  return false;
}

bool DisplayAnswered() {
  if (!DisplayIsOpen()) return false;
  PumpDisplay(!DisplaySleepsOnInput());
  std::string key;
  return TakeQueuedKey(key);
}

struct RestoreOnExit {
  ~RestoreOnExit() { RestorePromptTerminal(); }
};

}  // namespace

// Both ends must be the console itself: with either redirected nobody would see the prompt or
// could answer it.
bool ConsoleIsInteractive() {
  return IsConsole(ConsoleInput()) && IsConsole(GetStdHandle(STD_OUTPUT_HANDLE));
}

void WaitForPromptKey() {
  RestoreOnExit restore;
  prompt.waiting = true;
  EnterKeyMode();
  Sleep(kPromptPause_ms);
  FlushConsoleInputBuffer(ConsoleInput());
  if (DisplayIsOpen()) PumpDisplay(false);
  ClearKeyQueue();
  const DWORD wait_ms = DisplayIsOpen() ? kConsoleWaitWithWindow_ms : kConsoleWait_ms;
  while (!DisplayAnswered() && !ConsoleAnswered(wait_ms)) {
  }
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
