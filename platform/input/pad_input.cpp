// One held direction repeats at a time, the last one pressed, as on a keyboard; letting go of it
// ends the repeat even while another direction is still held. The stick is a fifth source of the
// four directions beside the d-pad buttons.
#include "platform/input/pad_input.h"

#include <cstdlib>

#include "platform/host/keys/key_queue.h"
#include "platform/input/key_bindings.h"

namespace {

struct {
  bool repeating = false;
  PadControl held_direction = PadControl::kUp;
  std::uint64_t next_repeat_ms = 0;
  bool stick_held = false;
  PadControl stick_direction = PadControl::kUp;
} pad = {};

bool IsDirection(PadControl control) {
  return control == PadControl::kUp || control == PadControl::kDown ||
         control == PadControl::kLeft || control == PadControl::kRight;
}

void QueueControl(PadControl control) {
  const std::string_view text = BoundPadText(control, CurrentKeyBindings());
  if (!text.empty()) QueueKey(text);
}

void PressDirection(PadControl direction, std::uint64_t now_ms) {
  QueueControl(direction);
  pad.repeating = true;
  pad.held_direction = direction;
  pad.next_repeat_ms = now_ms + kPadRepeatDelay_ms;
}

void ReleaseDirection(PadControl direction) {
  if (pad.repeating && pad.held_direction == direction) pad.repeating = false;
}

// The stick's direction is its larger axis; a position inside the dead zone is none.
bool StickDirection(int x, int y, int threshold, PadControl& direction) {
  const int ax = std::abs(x);
  const int ay = std::abs(y);
  if (ax < threshold && ay < threshold) return false;
  if (ax > ay) {
    direction = x < 0 ? PadControl::kLeft : PadControl::kRight;
  } else {
    direction = y < 0 ? PadControl::kUp : PadControl::kDown;
  }
  return true;
}

}  // namespace

void PadControlChanged(PadControl control, bool down, std::uint64_t now_ms) {
  if (!IsDirection(control)) {
    if (down) QueueControl(control);
    return;
  }
  if (down) {
    PressDirection(control, now_ms);
  } else {
    ReleaseDirection(control);
  }
}

void PadStickMoved(int x, int y, std::uint64_t now_ms) {
  PadControl direction = PadControl::kUp;
  const int threshold = pad.stick_held ? kStickReleaseBelow : kStickPressAt;
  const bool held = StickDirection(x, y, threshold, direction);
  if (held == pad.stick_held && (!held || direction == pad.stick_direction)) return;
  if (pad.stick_held) ReleaseDirection(pad.stick_direction);
  pad.stick_held = held;
  pad.stick_direction = direction;
  if (held) PressDirection(direction, now_ms);
}

// One repeat per call at most: a program busy drawing for a while then gets one key, not a burst of
// the ones it missed.
void RepeatHeldPadDirection(std::uint64_t now_ms) {
  if (!pad.repeating || now_ms < pad.next_repeat_ms) return;
  QueueControl(pad.held_direction);
  pad.next_repeat_ms += kPadRepeatInterval_ms;
  if (pad.next_repeat_ms <= now_ms) pad.next_repeat_ms = now_ms + kPadRepeatInterval_ms;
}

int MsToNextPadRepeat(std::uint64_t now_ms) {
  if (!pad.repeating) return -1;
  if (now_ms >= pad.next_repeat_ms) return 0;
  return static_cast<int>(pad.next_repeat_ms - now_ms);
}

void ReleasePadControls() {
  pad = {};
}
