// What the player asks of the speaking voice, for whichever speech driver the program has. What
// is left unset stays as the player's speech server (or system) has it.
#pragma once

#include <optional>
#include <string>

// The rate's range: -100 the slowest, 0 the server's normal, 100 the fastest.
inline constexpr int kSlowestSpeechRate = -100;
inline constexpr int kFastestSpeechRate = 100;

struct VoiceChoice {
  std::optional<int> rate;
  std::string voice;  // a voice's name as the speech server lists it; empty for its own choice
};
