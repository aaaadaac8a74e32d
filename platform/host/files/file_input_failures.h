// Where each failing step of opening and reading the input file is reported, the same places on
// every system, so that a report reads alike whichever system the program runs on.
#pragma once

#include "platform/host/lifetime/ending.h"

namespace file_input_failures {

constexpr FailurePlace kOpenFailed{0x1A07, 0x0114};
constexpr FailurePlace kStatFailed{0x1A07, 0x0139};
constexpr FailurePlace kIsDirectory{0x1A07, 0x0147};
constexpr FailurePlace kWriteLockHeld{0x1A07, 0x0162};
constexpr FailurePlace kExclusiveLockHeld{0x1A07, 0x0178};
constexpr FailurePlace kReadFailed{0x1A07, 0x01A3};
constexpr FailurePlace kReadOfDirectory{0x1A07, 0x01A9};

}  // namespace file_input_failures
