// Helpers for the host-service tests: code run in a child process that ends the real way, from
// fresh host services.
#pragma once

#include <functional>

#include "platform/display.h"
#include "platform/host/host_reset.h"
#include "platform/host/lifetime/ending.h"
#include "tests/support/child_process.h"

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

}  // namespace host_test
