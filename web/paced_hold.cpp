// The menus' animations, which run at drawing speed, are paced as in the window (unless the page
// asks for them instant, ?animation=instant): the slide-open over about 0.4 s, each burst frame for
// a frame.
#include "platform/options/window_settings.h"
#include "platform/present/animation_pacing.h"
#include "platform/present/present_policy.h"
#include "web/backend_internal.h"

namespace web_backend {

// The animations at the window's pace (platform/present/animation_pacing.h), counted in animation
// frames of the usual 60 a second: each step to be shown is presented, and drawing goes on once its
// hold is over, a frame at the least so that the browser shows it. Keys go on reaching the queue.
void PageAnimationStep(Animation animation, int step, int steps) {
  if (!CurrentWindowSettings().paced_animations) return;
  const PacedStep plan =
      PaceAnimationStep(page.animation_clock, animation, step, steps, NowMicroseconds(), kFrame_us);
  if (!plan.present) return;
  Present();
  do {
    WaitForAnimationFrame();
    TakePageKeys();
  } while (NowMicroseconds() + kFrame_us / 2 < plan.hold_until_us);
  StartPresentRefresh();
}

}  // namespace web_backend
