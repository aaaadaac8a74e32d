// The signals whose default action ends or stops the process: what a program that changed
// something outside itself (a terminal's modes, files it staged) must catch to put it back first.
#pragma once

#include <csignal>

// Whether the default action of `signal_number` ends the process (with or without a core dump).
// SIGKILL is left out: it cannot be caught.
bool EndsProcessByDefault(int signal_number);
// Whether its default action stops the process and it can be caught (SIGTSTP, SIGTTIN, SIGTTOU).
bool StopsProcessByDefault(int signal_number);
// The highest signal number there is (the last real-time signal), for loops over all of them.
int HighestSignal();

// Holds back every signal that ends or stops the process by default, for as long as it lives:
// state that a handler reads is changed in one piece, and a signal that arrives meanwhile takes
// its course afterwards.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_{};
};
