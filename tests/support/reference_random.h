// The random sequence worked out on its own from its rule, to hold the program's against: from
// state 327680, each draw makes state = (state * 16598013 + 12820163) mod 2^24 and gives
// state / 2^24.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kFirstRandomState = 327680;

inline constexpr std::uint32_t NextRandomState(std::uint32_t state) {
  return static_cast<std::uint32_t>((std::uint64_t{state} * 16598013 + 12820163) % 16777216);
}

// The state after `draws` draws from the start.
inline constexpr std::uint32_t RandomStateAfter(int draws) {
  std::uint32_t state = kFirstRandomState;
  for (int i = 0; i < draws; ++i) state = NextRandomState(state);
  return state;
}

// The character code the glitch burst takes from a draw: INT(value * 200) + 32, worked out
// exactly from the state the draw left.
inline constexpr int GlitchCode(std::uint32_t state) {
  return 32 + static_cast<int>(std::uint64_t{state} * 200 / 16777216);
}
