// The bounds the game state keeps at every key of any run, whatever the keys: one check shared by
// the soak test and the program fuzzer.
#pragma once

#include <cstdint>
#include <string>

#include "menu/game_state.h"

// The state a run's bounds are measured against, taken at its first key, before any key counts.
struct StateAtStart {
  EntryTable items{};
  EntryTable spells{};
  std::int16_t max_mp = 0;
};

StateAtStart TakeStateAtStart();

// Empty when the state keeps its bounds: the MP ceiling as at the start, MP within 0 to the
// ceiling, every item count between 0 and its count at the start, every spell cost as at the start.
// Otherwise the first bound broken, in words.
std::string BrokenStateBound(const StateAtStart& start);
