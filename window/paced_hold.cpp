// The menus' animations are drawn far faster than a display refreshes, so in between presents
// they would never be seen. Unless the options ask for drawing speed, the window presents the
// steps the menus mark and holds each for its refresh (platform/present/animation_pacing.h), taking
// the window's events into the key queue while it holds; no drawing step in between is presented.

#include "platform/display.h"
#include "platform/options/window_settings.h"
#include "window/backend_internal.h"

namespace window_backend {

namespace {

// In microseconds, taken apart first so that a counter of nanoseconds cannot overflow.
std::uint64_t NowMicroseconds() {
  const std::uint64_t counter = SDL_GetPerformanceCounter();
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  return counter / frequency * 1'000'000 + counter % frequency * 1'000'000 / frequency;
}

std::uint64_t RefreshPeriodMicroseconds() {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(sdl.window);
  int hz = kAssumedRefresh_Hz;
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    hz = mode.refresh_rate;
  return 1'000'000 / static_cast<std::uint64_t>(hz);
}

// Until `deadline_us`, the window's events are taken as a poll takes them, so that keys typed
// during an animation wait in the key queue and a close still ends the program.
void HoldWithEvents(std::uint64_t deadline_us) {
  for (;;) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    ReleaseHeldKey();
    const std::uint64_t now = NowMicroseconds();
    if (now >= deadline_us) return;
    const auto wait_ms = static_cast<int>((deadline_us - now + 999) / 1000);
    if (SDL_WaitEventTimeout(&event, wait_ms) != 0) HandleEvent(event);
  }
}

}  // namespace

void WindowAnimationStep(Animation animation, int step, int steps) {
  if (!CurrentWindowSettings().paced_animations || sdl.renderer == nullptr) return;
  if (step <= 1) sdl.refresh_us = RefreshPeriodMicroseconds();
  const PacedStep plan = PaceAnimationStep(sdl.animation_clock, animation, step, steps,
                                           NowMicroseconds(), sdl.refresh_us);
  sdl.animating = step < steps;
  if (!plan.present) return;
  Present();
  HoldWithEvents(plan.hold_until_us);
}

}  // namespace window_backend
