// Another process holding a lock on a file while the test reads it: a child that takes the lock
// and keeps it until the holder goes.
#pragma once

#include <string>

#include "tests/support/child_process.h"

enum class LockKind { kFcntlWrite, kFcntlRead, kFlockExclusive, kFlockShared };

class LockHolder {
 public:
  LockHolder(const std::string& path, LockKind kind);

  // Whether the child took the lock; it holds it until this object is destroyed.
  bool holding() const { return holding_; }

 private:
  ChildProcess child_;
  bool holding_ = false;
};
