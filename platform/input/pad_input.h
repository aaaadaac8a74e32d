// Game controller presses as menu keys on the key queue: buttons give their text once per press; a
// direction held on the d-pad or the left stick gives its text again and again like a held key, at
// the pace of platform/input/pad_keys.h. A control the player bound gives its binding.
// Times are milliseconds on any steady clock the caller keeps to.
#pragma once

#include <cstdint>

#include "platform/input/pad_keys.h"

// The left stick gives a direction once its larger axis passes this far from the centre (of
// 32767), and lets go only below the smaller value, so a stick resting near the edge does not
// chatter.
constexpr int kStickPressAt = 16000;
constexpr int kStickReleaseBelow = 12000;

// A d-pad direction or a button went down or up.
void PadControlChanged(PadControl control, bool down, std::uint64_t now_ms);
// The left stick's position, each axis from -32768 to 32767, y growing downwards.
void PadStickMoved(int x, int y, std::uint64_t now_ms);
// Queues the held direction's text once when its repeat has fallen due by `now_ms`.
void RepeatHeldPadDirection(std::uint64_t now_ms);
// How long until the next repeat falls due, 0 when one is due now; -1 while nothing repeats.
int MsToNextPadRepeat(std::uint64_t now_ms);
// Every control let go without a key (a controller went away).
void ReleasePadControls();
