// A state that equals the frame before it lengthens that frame instead of adding one, so a key
// that changes nothing shows as a longer wait, as it does in the window.
#include "tools/gif_session.h"

#include <vector>

#include "platform/display.h"
#include "tools/surface_gif.h"

namespace {

constexpr GifSize kFourThree{640, 480};

struct {
  std::vector<GifFrame> frames;
} session = {};

void TakeFrame(int delay_cs) {
  GifFrame frame = SurfaceGifFrame(delay_cs);
  if (!session.frames.empty() && session.frames.back().pixels == frame.pixels) {
    session.frames.back().delay_cs += delay_cs;
    return;
  }
  session.frames.push_back(std::move(frame));
}

// Whether a slide step is one of the kGifSlideFrames shown: the steps where step * frames / steps
// reaches the next whole number, which always includes the last.
bool IsShownSlideStep(int step, int steps) {
  return step * kGifSlideFrames / steps != (step - 1) * kGifSlideFrames / steps;
}

}  // namespace

void StartGifSession() {
  session = {};
}

void GifKeyHandedOver() {
  TakeFrame(kGifKeyWait_cs);
}

void GifAnimationStep(Animation animation, int step, int steps) {
  if (animation == Animation::kBurst) TakeFrame(kGifBurstFrame_cs);
  if (animation == Animation::kSlideOpen && IsShownSlideStep(step, steps))
    TakeFrame(kGifSlideFrame_cs);
}

bool FinishGifSession(const std::string& path, std::string* error) {
  TakeFrame(kGifLastState_cs);
  const bool written = WriteSurfaceGif(path, session.frames, kFourThree, error);
  session = {};
  return written;
}
