// The short tone of an audio cue, as interleaved stereo samples: a wrap is a clear rising note, a
// refusal a low buzz; the pitch rises from the bottom row to the top, and the pan follows the
// column (the middle for a list of one column), so a player hears where it happened.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/speech/narration.h"

inline constexpr int kCueMilliseconds = 80;

// Left, right, left, right, ... at `sample_rate` samples a second per channel.
std::vector<std::int16_t> CueSamples(CueKind cue, const PointerPlace& place, int sample_rate);

// The tone's frequency in hertz and its share on the right (0 all left, 1 all right).
double CuePitch(CueKind cue, const PointerPlace& place);
double CuePan(const PointerPlace& place);
