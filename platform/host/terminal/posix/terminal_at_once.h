// The fatal prompt's terminal put back by code that may not wait for the program's own way out: a
// signal handler, or a watchdog on another thread that ends the process itself.
#pragma once

// Puts back the settings the prompt's key wait changed, with async-signal-safe calls only; nothing
// when it changed none. The program's state is left as it is: the process is about to end.
void RestorePromptTerminalAtOnce();
