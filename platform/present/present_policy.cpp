// The record of what the open display shows: the surface's generation at its last present.
#include "platform/present/present_policy.h"

#include <cstdint>

#include "platform/draw/surface.h"

namespace {

struct {
  bool shown_once = false;
  std::uint64_t shown_generation = 0;
  DisplayClock::time_point refresh_began{};
} policy = {};

}  // namespace

void ResetPresentPolicy() {
  // Clearing shown_once leaves the surface pending even if its generation is 0, the value the
  // cleared record holds.
  policy = {};
  // The cleared time is the clock's epoch; counting from now gives the first drawing a full
  // kPresentRefresh to wait.
  policy.refresh_began = DisplayClock::now();
}

void NoteSurfaceShown() {
  policy.shown_once = true;
  policy.shown_generation = SurfaceGeneration();
}

void StartPresentRefresh() {
  policy.refresh_began = DisplayClock::now();
}

bool SurfaceIsPending() {
  return !policy.shown_once || SurfaceGeneration() != policy.shown_generation;
}

bool DrawingShouldPresent() {
  return SurfaceIsPending() && DisplayClock::now() - policy.refresh_began >= kPresentRefresh;
}

void PresentIfPending(void (*present)()) {
  // Nothing is marked here: until NoteSurfaceShown runs, each later poll presents again.
  if (SurfaceIsPending()) present();
}
