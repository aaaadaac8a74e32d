// The signals whose default action ends or stops the process: what a program that changed
// something outside itself (a terminal's modes, files it staged) must catch to put it back first.
#pragma once

// Whether the default action of `signal_number` ends the process (with or without a core dump).
// SIGKILL is left out: it cannot be caught.
bool EndsProcessByDefault(int signal_number);
// Whether its default action stops the process and it can be caught (SIGTSTP, SIGTTIN, SIGTTOU).
bool StopsProcessByDefault(int signal_number);
// The highest signal number there is (the last real-time signal), for loops over all of them.
int HighestSignal();
