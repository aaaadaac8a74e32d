// What the page backend's files share: the one state of the open page, the key the page hands
// over and the functions one file calls in another. Only web/ includes this.
#pragma once

#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/draw/surface.h"
#include "platform/present/animation_pacing.h"

namespace web_backend {

constexpr std::uint64_t kFrame_us = 1'000'000 / 60;
constexpr int kRgbaBytes = kScreenWidth * kScreenHeight * 4;

// One key press, or one gamepad button press, as the page hands it over; web/page.js writes
// these offsets.
struct PageKey {
  std::uint16_t usage = 0;       // USB HID usage of the physical key (KeyboardEvent.code)
  std::uint8_t modifiers = 0;    // kShiftBit | kCtrlBit | kLeftAltBit | kRightAltBit
  char layout_char = 0;          // the key's unshifted character, lower case ASCII, or 0
  char text[8] = {};             // the key's character as UTF-8 (KeyboardEvent.key), NUL-ended
  std::int16_t pad_button = -1;  // a gamepad's button in the standard layout, or -1 for a key
};
static_assert(offsetof(PageKey, modifiers) == 2 && offsetof(PageKey, layout_char) == 3 &&
              offsetof(PageKey, text) == 4 && offsetof(PageKey, pad_button) == 12 &&
              sizeof(PageKey) == 14);

struct PageState {
  // The help's rows while it is shown over the picture, and whether it came or went since the
  // last present.
  std::vector<std::string> help_rows;
  bool help_changed = false;
  AnimationClock animation_clock;
  // Whether the program has looked for a key since the page opened. Until then its drawing is the
  // start's, which the first look shows whole: a slow start (the font's reading, the browser's
  // first compilation of each function) shows no half-drawn menu, a frame before the finished one.
  bool polled = false;
};

// The open page's state; back to its start values at every open.
inline PageState page = {};

// What a present puts together: the picture as the canvas takes it, and the surface with the help
// over it. Each is written whole before it is read, so an open leaves them be; as part of the
// page's state they cost a 320 KB copy at every start.
struct PagePictures {
  std::uint8_t rgba[kRgbaBytes];
  std::uint8_t composed[kScreenWidth * kScreenHeight];
};
inline PagePictures pictures;

inline std::uint64_t NowMicroseconds() {
  return static_cast<std::uint64_t>(emscripten_get_now() * 1000);
}

// Showing the surface (present.cpp): on the canvas, letter-boxed, with the help over a copy.
void Present();
// Presents what is pending, or everything when the canvas was wiped or the help came or went.
void PresentIfPendingOrWiped();
// Hands the browser its thread until its next animation frame, so that a present is shown.
void WaitForAnimationFrame();

// Keys (keyboard.cpp): every key and button the page has, onto the key queue. True when the page
// had any, even one that gives nothing.
bool TakePageKeys();

// Gamepads (controllers.cpp): a button's text in the standard layout, through the shared pad
// texts; none for a button that gives nothing.
std::optional<std::string> PadButtonText(int standard_button);

// A failure's report line, for the page's end to name (failure_box.cpp).
void ShowPageFailure(std::string_view report, bool with_prompt);
// Runs the end of a failure from the browser's next task (DisplayBackend::end_failure).
void EndPageFailure(void (*rest)());

// The animations at a player's pace (paced_hold.cpp).
void PageAnimationStep(Animation animation, int step, int steps);

// The event pump (event_pump.cpp): presents, takes the keys and, with nothing to do, gives the
// browser its thread until the page has news.
void PumpPage(bool may_sleep);

// The hooks (backend.cpp).
bool OpenPage();
void PageSurfaceChanged();
void ClosePage();

}  // namespace web_backend
