// The pace at which a window shows the menus' animations: which of their drawn steps it presents
// and how long it holds each, from the display's refresh period. No windowing library here.
#pragma once

#include <cstdint>

#include "platform/display.h"

// How long the slide-open of a list should take, and the fewest steps it shows on the way.
inline constexpr std::uint64_t kSlideOpenDuration_us = 400'000;
inline constexpr int kFewestSlidePresents = 20;

// What to do once a step is drawn: present it or not, and when the next step may be drawn.
struct PacedStep {
  bool present = false;
  std::uint64_t hold_until_us = 0;
};

// When the animation under way started: the time its first step was marked.
struct AnimationClock {
  std::uint64_t start_us = 0;
};

// How many of a slide's `steps` are presented at one present per refresh of `refresh_us`: as many
// as fit in kSlideOpenDuration_us, at least kFewestSlidePresents, at most every step.
int SlidePresents(int steps, std::uint64_t refresh_us);

// The plan for step `step` of `steps`, marked at `now_us`. Each burst frame is presented and held
// for one refresh. A slide's steps are shared out evenly over its presents; the last step drawn
// in each share is presented and held to the end of that share's refresh, so the final state is
// always shown. Times count from the first step, so a slow present shortens the next hold
// instead of adding up.
PacedStep PaceAnimationStep(AnimationClock& clock, Animation animation, int step, int steps,
                            std::uint64_t now_us, std::uint64_t refresh_us);
