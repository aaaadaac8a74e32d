// The pseudo-random sequence: a 24-bit linear congruential generator, the same on every run.
#include "platform/host/random/random.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kStartState = 0x50000;  // 327680
constexpr std::uint64_t kMultiplier = 16598013;
constexpr std::uint64_t kIncrement = 12820163;
constexpr std::uint32_t kStateMask = 0xFFFFFF;  // the state is taken modulo 2^24
constexpr float kStateRange = 16777216.0f;      // 2^24

struct {
  std::uint32_t x = kStartState;
} random_state = {};

}  // namespace

// The state has 24 bits, so x / 2^24 is exact in single precision.
float NextRandom() {
  random_state.x =
      static_cast<std::uint32_t>((random_state.x * kMultiplier + kIncrement) & kStateMask);
  return static_cast<float>(random_state.x) / kStateRange;
}

std::uint32_t RandomState() {
  return random_state.x;
}

void ResetRandom() {
  random_state.x = kStartState;
}
