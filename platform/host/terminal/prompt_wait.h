// The part of the fatal prompt's wait that is the same on every system (terminal/terminal.h): the
// keys already typed into a window dropped, then the window and the console looked at in turn
// until either gives a key. The console's own side is posix/terminal.cpp's or windows/'.
#pragma once

// The pause between the prompt's showing and its wait, the same on every system: it lets the
// report be read before keys count, so a key pressed just before it is not taken.
constexpr int kPromptPause_ms = 200;

// Drops the keys typed into the window before now (the pump also shows any last drawing), then
// waits for a key from the window or the console. `console_answered` looks at the console for at
// most the milliseconds it is given: true when a key came, or when none can come any more.
void WaitForWindowOrConsoleKey(bool (*console_answered)(int wait_ms));

// Puts the prompt's terminal back (RestorePromptTerminal) on every way out of a scope.
struct PromptTerminalRestorer {
  PromptTerminalRestorer() = default;
  PromptTerminalRestorer(const PromptTerminalRestorer&) = delete;
  PromptTerminalRestorer& operator=(const PromptTerminalRestorer&) = delete;
  ~PromptTerminalRestorer();
};
