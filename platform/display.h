// The one seam between the program and the host's display and keyboard: a window or memory only.
// A backend is picked at start-up with UseDisplayBackend and is called only through these hooks.
// The drivers' backends (window/, web/) are declared in their own folders: the seam names only
// the memory-only backend, which lives beside it.
#pragma once

#include <chrono>
#include <string_view>

enum class Animation : unsigned char;

// The clock of the display's deadlines; time_point::max() stands for no deadline.
using DisplayClock = std::chrono::steady_clock;
constexpr DisplayClock::time_point kNoDisplayDeadline = DisplayClock::time_point::max();

struct DisplayBackend {
  // Takes the display (ModeSet). Returns false when the host cannot give one.
  bool (*open)();
  // Called after every drawing operation. Presents the surface when it has changed and a display
  // refresh has passed since the last present; never waits for the display. Null: a display with
  // nothing to present (memory only), which saves each drawing a call.
  void (*surface_changed)();
  // Called on every key poll, before the key queue is read: presents any change not yet shown,
  // moves the host's pending input into the key queue (QueueKey) and handles window events such as
  // a close (which ends the program normally). With `may_sleep` and nothing pending it may sleep
  // until the next event; without, it never waits.
  void (*pump)(bool may_sleep);
  // Gives the display back to the host as it was before open. Leaves the surface as it is.
  void (*close)();
  // Optional: shows a failure's report line (and the prompt, when it applies) over the picture,
  // leaving the surface as it is; a backend may also show it in a box of its own and return
  // once that is dismissed. Null: the display shows nothing of it.
  void (*show_failure)(std::string_view report, bool with_prompt) = nullptr;
  // Optional, called at each animation step the menus mark (AnimationStepDrawn) while the display
  // is open: a backend that shows the steps at a player's pace presents the step and waits for
  // its turn here, taking input into the key queue meanwhile. Null: steps run at drawing speed.
  void (*animation_step)(Animation animation, int step, int steps) = nullptr;
  // Optional: whether wait_for_input can sleep on the display's own connection right now. Null or
  // false: a caller that waits for input sleeps its own way (and pump may sleep in its stead).
  bool (*sleeps_on_input)() = nullptr;
  // Optional: sleeps until the display's connection, `input_fd` (-1 for none) or a stop request
  // has something, or until `deadline` or the backend's own next deadline, whichever is first;
  // returns at once when something may already be pending, and on any signal, so the caller
  // always pumps next.
  void (*wait_for_input)(int input_fd, DisplayClock::time_point deadline) = nullptr;
  // Optional: runs `rest`, the end of a failure (its prompt's wait and the program's end, which
  // never return), on a stack of its own, leaving the caller's behind for good. A backend whose
  // waits must be able to resume every frame under them (the page's) thus need not be able to
  // resume the failing code's. Null: `rest` runs on the caller's stack.
  void (*end_failure)(void (*rest)()) = nullptr;
};

// Picks the backend that ModeSet, the key polls and the program's end use. Everything above the
// seam calls it only through the functions below, never through the hooks themselves.
void UseDisplayBackend(const DisplayBackend* backend);

// Whether ModeSet has opened the backend and it has not been closed since.
bool DisplayIsOpen();
// Opens the current backend; false when it cannot give a display.
bool OpenDisplay();
// Closes the backend if it is open; safe to call more than once.
void CloseDisplay();
// Tells the backend the surface has changed, then the drawing observer, when the display is open
// (surface_changed).
void NoteSurfaceChanged();
// Runs the backend's pump (see pump), open or not: a closed display's pump has nothing to do.
void PumpDisplay(bool may_sleep);
// Whether the open display can sleep on its own connection beside an input (sleeps_on_input).
bool DisplaySleepsOnInput();
// Sleeps as wait_for_input says when the display can (DisplaySleepsOnInput); returns at once
// otherwise.
void WaitForDisplayOrInput(int input_fd, DisplayClock::time_point deadline = kNoDisplayDeadline);
// Shows a failure on the display when it is open and its backend can (see show_failure).
void ShowFailureOnDisplay(std::string_view report, bool with_prompt);
// Runs `rest`, which must end the program, as the current backend's end_failure says.
[[noreturn]] void EndFailure(void (*rest)());
// Who is told after every drawing operation on the open display, to see states the next operation
// hides; null for nobody, as at the start of a run.
using DrawingObserver = void (*)();
void SetDrawingObserver(DrawingObserver observer);
// Back to the start of a run: the display closed, the headless backend chosen and available, no
// drawing or animation step observer.
void ResetDisplay();

// The menus' two animations: the slide-open of a list's windows and the burst of random glyphs
// over a refused entry. Their steps run at drawing speed; the menus mark the end of each step so
// that whoever shows the surface (a paced window, the replay's animated picture) can show the
// steps at a pace a player sees. Marking draws nothing and changes no state of the program.
enum class Animation : unsigned char { kSlideOpen, kBurst };
// Called by the menus once each step of an animation is drawn, `step` counting 1 to `steps`; tells
// the open backend's animation_step, then the observer.
void AnimationStepDrawn(Animation animation, int step, int steps);
// Who is told of each step; null for nobody, as at the start of a run.
using AnimationStepObserver = void (*)(Animation animation, int step, int steps);
void SetAnimationStepObserver(AnimationStepObserver observer);

// The memory-only backend: nothing shown, keys only from QueueKey.
extern const DisplayBackend kHeadlessBackend;
// Makes the headless backend refuse (or again grant) the display, to test that failure.
void SetHeadlessDisplayAvailable(bool available);
