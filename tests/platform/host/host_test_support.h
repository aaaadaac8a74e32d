// Helpers for the host-service tests: code run in a child process that ends the real way, and
// code run here with its end thrown.
#pragma once

#include <functional>

#include "platform/display.h"
#include "platform/host/ending.h"
#include "platform/host/host_reset.h"
#include "tests/support/child_process.h"
#include "tests/support/output_capture.h"

namespace host_test {

// The child starts from fresh host services on the headless display.
inline std::function<void()> FromFreshHost(const std::function<void()>& body) {
  return [body] {
    ResetHost();
    UseDisplayBackend(&kHeadlessBackend);
    body();
  };
}

// Runs `body` in a forked child that ends the real way (exit mode kExitProcess), its standard
// output collected. A body that returns ends the child with kChildBodyReturned.
inline ChildRun RunInChild(const std::function<void()>& body) {
  return RunChild({.body = FromFreshHost(body)});
}

// Runs `body` in throw mode and returns the status of the ProgramExit it ends with; -1 when it
// returns without ending the program.
inline int ExitStatusOf(const std::function<void()>& body) {
  SetExitMode(ExitMode::kThrowProgramExit);
  try {
    body();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  return -1;
}

}  // namespace host_test
