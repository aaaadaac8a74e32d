// Holding back what would end the program from outside (a signal, a console's Ctrl+C or close)
// while state that its handler reads is changed.
#pragma once

#include <memory>

// Holds back every signal that ends or stops the process by default (on Windows, the console's
// ending events), for as long as it lives: state that a handler reads is changed in one piece,
// and an ending that arrives meanwhile takes its course afterwards.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  struct Before;  // what was held before, as the system keeps it
  std::unique_ptr<Before> before_;
};
