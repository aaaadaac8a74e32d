// The console side of the fatal prompt: one new key, unechoed, with the terminal put back on
// every way out. Only the ending code and the host reset use it.
#pragma once

// Whether a person at the console can see the fatal prompt and answer it: standard input and
// output are both the console, and it is the program's own (not a job in the background).
bool ConsoleIsInteractive();
// The fatal prompt's wait: one new key, unechoed, from the terminal or the display's queue. The
// terminal's settings are restored before it returns, also when the wait is cut short.
void WaitForPromptKey();
// Puts back the terminal settings WaitForPromptKey changed; nothing when it changed none.
void RestorePromptTerminal();
// Whether WaitForPromptKey is waiting (a window close then ends the fatal path, not a normal end).
bool PromptIsWaiting();
