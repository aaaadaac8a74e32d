// Seams between the host-service files: the key queue, the end of the process and the prompt.
// Only platform/ code includes this; the program uses host.h.
#pragma once

#include <string>

// Drops every key already queued (the prompt waits for a new one).
void ClearKeyQueue();
// Removes the oldest queued key into `key`; false when the queue is empty.
bool TakeQueuedKey(std::string& key);

// Start-of-run state of each file's module.
void ResetKeys();
void ResetRandom();

// Leaves with `status` as the exit mode says: flushes standard output and exits the process, or
// throws ProgramExit. A terminal left in prompt mode is restored first.
[[noreturn]] void LeaveProgram(int status);

// The fatal prompt's wait: one new key, unechoed, from the terminal or the display's queue. The
// terminal's settings are restored before it returns, also when the wait is cut short.
void WaitForPromptKey();
// Puts back the terminal settings WaitForPromptKey changed; nothing when it changed none.
void RestorePromptTerminal();
// Whether WaitForPromptKey is waiting (a window close then ends the fatal path, not a normal end).
bool PromptIsWaiting();
