// When a backend shows the surface: every key poll shows a change not yet shown, and a drawing
// operation shows one once a display refresh has passed since the refresh began, so each step of a
// long stretch of drawing is seen without drawing ever waiting for the display. One record for the
// open display; the backend presents, this module keeps count of what it has shown.
#pragma once

#include "platform/display.h"

// About one refresh of a 60 Hz display.
inline constexpr DisplayClock::duration kPresentRefresh = std::chrono::milliseconds(16);

// Back to nothing shown yet, with a refresh beginning now; at every open of the display.
void ResetPresentPolicy();
// The surface as it is now has been shown.
void NoteSurfaceShown();
// A refresh begins now: a window counts it from each present; a page, whose canvas shows nothing
// until the browser has its thread, from the moment it gets the thread back.
void StartPresentRefresh();
// Whether the surface has changed since it was last shown, or was never shown.
bool SurfaceIsPending();
// Whether a drawing operation should present: a change is pending and a refresh has passed since
// the last one began.
bool DrawingShouldPresent();
// For a key poll: calls `present` when a change is pending.
void PresentIfPending(void (*present)());
