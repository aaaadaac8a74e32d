// The idle wait's arithmetic of timeouts, the same whatever the wait sleeps on.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "window/idle_wait.h"

int ShorterTimeout(int a_ms, int b_ms) {
  if (a_ms < 0) return b_ms;
  if (b_ms < 0) return a_ms;
  return a_ms < b_ms ? a_ms : b_ms;
}

int MsUntil(DisplayClock::time_point deadline) {
  if (deadline == kNoDisplayDeadline) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - DisplayClock::now());
  return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, INT_MAX));
}
