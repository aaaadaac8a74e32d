// The pseudo-random numbers: one fixed sequence, the same on every run.
#pragma once

#include <cstdint>

// The next pseudo-random number in [0, 1); the state starts at 327680 on every run.
float NextRandom();
// The raw 24-bit state after the last NextRandom, for exact integer use.
std::uint32_t RandomState();

// The state back to its start, so the sequence begins again.
void ResetRandom();
