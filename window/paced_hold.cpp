// The menus' animations are drawn far faster than a display refreshes, so in between presents
// they would never be seen. Unless the options ask for drawing speed, the window presents the
// steps the menus mark and holds each for its refresh (platform/present/animation_pacing.h), taking
// the window's events into the key queue while it holds; no drawing step in between is presented.
// A hold sleeps in the window's idle wait until its end, so an open controller does not turn it
// into a poll every millisecond, and a stop request ends the program at once.

#include "platform/display.h"
#include "platform/options/window_settings.h"
#include "window/backend_internal.h"

namespace window_backend {

namespace {

// The pace's times are microseconds of the display's clock, the clock of the idle wait's deadline.
std::uint64_t NowMicroseconds() {
  using std::chrono::microseconds;
  const auto now = std::chrono::duration_cast<microseconds>(DisplayClock::now().time_since_epoch());
  return static_cast<std::uint64_t>(now.count());
}

std::uint64_t RefreshPeriodMicroseconds() {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_state.window);
  int hz = kAssumedRefresh_Hz;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    hz = mode.refresh_rate;
  return 1'000'000 / static_cast<std::uint64_t>(hz);
}

// Until `deadline_us`, the window's events are taken as a key poll takes them, so that keys typed
// during an animation wait in the key queue, and a close or a stop request still ends the program.
void HoldWithEvents(std::uint64_t deadline_us) {
  const DisplayClock::time_point deadline{std::chrono::microseconds(deadline_us)};
  for (;;) {
    PumpEvents();
    if (DisplayClock::now() >= deadline) return;
    SleepUntilInput(deadline);
  }
}

}  // namespace

void WindowAnimationStep(Animation animation, int step, int steps) {
  if (!CurrentWindowSettings().paced_animations || window_state.renderer == nullptr) return;
  if (step <= 1) window_state.refresh_us = RefreshPeriodMicroseconds();
  const PacedStep plan = PaceAnimationStep(window_state.animation_clock, animation, step, steps,
                                           NowMicroseconds(), window_state.refresh_us);
  window_state.animating = step < steps;
  if (!plan.present) return;
  Present();
  HoldWithEvents(plan.hold_until_us);
}

}  // namespace window_backend
