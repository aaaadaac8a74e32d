// A slide's share of presents is worked out in whole numbers: step k belongs to present
// ceil(k * presents / steps), which hands every present at least one step and the last present the
// last step.
#include "platform/present/animation_pacing.h"

#include <algorithm>

namespace {

int PresentOfStep(int step, int steps, int presents) {
  return static_cast<int>((static_cast<std::int64_t>(step) * presents + steps - 1) / steps);
}

}  // namespace

int SlidePresents(int steps, std::uint64_t refresh_us) {
  const std::uint64_t period = std::max<std::uint64_t>(refresh_us, 1);
  const auto fitting = static_cast<int>((kSlideOpenDuration_us + period / 2) / period);
  return std::clamp(fitting, std::min(kFewestSlidePresents, steps), steps);
}

PacedStep PaceAnimationStep(AnimationClock& clock, Animation animation, int step, int steps,
                            std::uint64_t now_us, std::uint64_t refresh_us) {
  if (step <= 1) clock.start_us = now_us;
  if (animation == Animation::kBurst)
    return {true, clock.start_us + static_cast<std::uint64_t>(step) * refresh_us};
  const int presents = SlidePresents(steps, refresh_us);
  const int present = PresentOfStep(step, steps, presents);
  const bool last_of_share = step >= steps || PresentOfStep(step + 1, steps, presents) != present;
  if (!last_of_share) return {false, now_us};
  return {true, clock.start_us + static_cast<std::uint64_t>(present) * refresh_us};
}
