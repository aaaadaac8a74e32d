// A state that equals the frame before it lengthens that frame instead of adding one, so a key
// that changes nothing shows as a longer wait, as it does in the window. A frame's time is known
// only once a different state comes, so the newest frame waits in memory until then, and is
// written as the next one takes its place.
#include "tools/gif_session.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "platform/display.h"
#include "platform/draw/surface.h"
#include "tools/surface_gif.h"

namespace {

constexpr GifSize kFourThree{640, 480};
constexpr std::size_t kSurfaceBytes = std::size_t{kScreenWidth} * kScreenHeight;

struct {
  std::string path;
  GifFailure on_failure = nullptr;
  GifWriter writer;
  bool opened = false;
  std::vector<std::uint8_t> pending;  // the newest frame, not yet written; empty before the first
  int pending_delay_cs = 0;
  std::string failure;  // the first reason a frame could not be written; then nothing more is
} session;

// Hands the reason to the caller's handler; without one (or when it returns) it is kept for
// FinishGifSession.
void Fail(const std::string& reason) {
  session.writer.Abandon();
  if (session.on_failure != nullptr) session.on_failure(reason);
  if (session.failure.empty()) session.failure = reason;
}

bool WritePending() {
  if (session.pending.empty()) return true;
  std::string error;
  if (!session.opened) {
    if (!session.writer.Open(session.path, kFourThree, &error)) {
      Fail(error);
      return false;
    }
    session.opened = true;
  }
  if (!session.writer.Put(session.pending.data(), session.pending_delay_cs, &error)) {
    Fail(error);
    return false;
  }
  return true;
}

void TakeFrame(int delay_cs) {
  if (!session.failure.empty()) return;
  const std::uint8_t* pixels = SurfacePixels();
  if (!session.pending.empty() && std::memcmp(session.pending.data(), pixels, kSurfaceBytes) == 0) {
    session.pending_delay_cs += delay_cs;
    return;
  }
  if (!WritePending()) return;
  try {
    session.pending.assign(pixels, pixels + kSurfaceBytes);
  } catch (const std::bad_alloc&) {
    Fail(session.path + ": " + std::strerror(ENOMEM));
    return;
  }
  session.pending_delay_cs = delay_cs;
}

// Whether a slide step is one of the kGifSlideFrames shown: the steps where step * frames / steps
// reaches the next whole number, which always includes the last.
bool IsShownSlideStep(int step, int steps) {
  return step * kGifSlideFrames / steps != (step - 1) * kGifSlideFrames / steps;
}

void EndSession() {
  session.writer.Abandon();
  session.path.clear();
  session.on_failure = nullptr;
  session.opened = false;
  session.pending = {};
  session.pending_delay_cs = 0;
  session.failure.clear();
}

}  // namespace

void StartGifSession(const std::string& path, GifFailure on_failure) {
  EndSession();
  session.path = path;
  session.on_failure = on_failure;
}

void GifKeyHandedOver() {
  TakeFrame(kGifKeyWait_cs);
}

void GifAnimationStep(Animation animation, int step, int steps) {
  if (animation == Animation::kBurst) TakeFrame(kGifBurstFrame_cs);
  if (animation == Animation::kSlideOpen && IsShownSlideStep(step, steps))
    TakeFrame(kGifSlideFrame_cs);
}

bool FinishGifSession(std::string* error) {
  session.on_failure = nullptr;  // from here on a failure is returned
  TakeFrame(kGifLastState_cs);
  bool written = session.failure.empty() && WritePending();
  if (written) written = session.writer.Close(error);
  if (!session.failure.empty() && error != nullptr) *error = session.failure;
  EndSession();
  return written;
}

void AbandonGifSession() {
  EndSession();
}
