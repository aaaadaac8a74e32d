// Which display backend the program talks to, and whether it holds the display right now.
#include "platform/display.h"

#include <cstdlib>

namespace {

struct {
  const DisplayBackend* backend = &kHeadlessBackend;
  bool open = false;
  DrawingObserver drawing_observer = nullptr;
  AnimationStepObserver animation_observer = nullptr;
} display = {};

}  // namespace

// A null backend falls back to the headless one, so the hooks can always be called.
void UseDisplayBackend(const DisplayBackend* backend) {
  display.backend = backend != nullptr ? backend : &kHeadlessBackend;
}

bool DisplayIsOpen() {
  return display.open;
}

// A second open while the display is held would, for a window, make a second window; the display
// already held is the one the caller wants.
bool OpenDisplay() {
  if (!display.open) display.open = display.backend->open();
  return display.open;
}

// Marked closed before the backend is called, so a failure inside close cannot close it twice.
void CloseDisplay() {
  if (!display.open) return;
  display.open = false;
  display.backend->close();
}

void AnimationStepDrawn(Animation animation, int step, int steps) {
  if (display.open && display.backend->animation_step != nullptr)
    display.backend->animation_step(animation, step, steps);
  if (display.animation_observer != nullptr) display.animation_observer(animation, step, steps);
}

void SetAnimationStepObserver(AnimationStepObserver observer) {
  display.animation_observer = observer;
}

void SetDrawingObserver(DrawingObserver observer) {
  display.drawing_observer = observer;
}

void ResetDisplay() {
  CloseDisplay();
  display.backend = &kHeadlessBackend;
  display.drawing_observer = nullptr;
  display.animation_observer = nullptr;
  SetHeadlessDisplayAvailable(true);
}

void ShowFailureOnDisplay(std::string_view report, bool with_prompt) {
  if (display.open && display.backend->show_failure != nullptr)
    display.backend->show_failure(report, with_prompt);
}

void EndFailure(void (*rest)()) {
  if (display.backend->end_failure != nullptr) display.backend->end_failure(rest);
  rest();
  std::abort();  // `rest` ends the program; nothing may go on should it not
}

void NoteSurfaceChanged() {
  if (!display.open) return;
  if (display.backend->surface_changed != nullptr) display.backend->surface_changed();
  if (display.drawing_observer != nullptr) display.drawing_observer();
}

void PumpDisplay(bool may_sleep) {
  display.backend->pump(may_sleep);
}

bool DisplaySleepsOnInput() {
  return display.open && display.backend->sleeps_on_input != nullptr &&
         display.backend->sleeps_on_input();
}

void WaitForDisplayOrInput(int input_fd, DisplayClock::time_point deadline) {
  if (DisplaySleepsOnInput()) display.backend->wait_for_input(input_fd, deadline);
}
