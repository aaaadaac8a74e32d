// The game controller as menu keys: which text each direction and button gives, its name in the
// settings file and the repeat of a held direction, as data shared by the window's controller
// support and the web page's gamepad.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// The d-pad and the left stick both give the four directions; the other buttons are named by
// their place in the browsers' standard gamepad layout (south is A on most pads, east B).
enum class PadControl : unsigned char {
  kUp,
  kDown,
  kLeft,
  kRight,
  kSouth,
  kEast,
  kBack,
  kWest,
  kNorth,
  kLeftShoulder,
  kRightShoulder,
  kStart,
  kLeftStick,
  kRightStick,
  kGuide,
};

struct PadControlEntry {
  PadControl control;
  int standard_button;    // its index in the standard gamepad layout
  std::string_view name;  // as a settings file binds it: "PadA"
  std::string_view text;  // what it gives unless bound; empty for nothing
};

// Every control, each once.
std::span<const PadControlEntry> PadControls();

// "8", "2", "4", "6" for the directions, "5" for the south button (A), "+" for the east button (B)
// and Back, nothing for the others.
std::string_view PadControlText(PadControl control);

// The control at a button index of the browsers' standard gamepad layout (0 south, 1 east,
// 2 west, 3 north, 4 and 5 the shoulders, 8 back/select, 9 start, 10 and 11 the sticks pressed,
// 12 to 15 the d-pad up, down, left, right, 16 the guide button); nullopt for the triggers and
// any other index.
std::optional<PadControl> PadControlOfStandardButton(int index);

// A held direction repeats after this long, then at this interval, like a PC keyboard's default;
// the window and the page both repeat at this pace.
constexpr std::uint64_t kPadRepeatDelay_ms = 500;
constexpr std::uint64_t kPadRepeatInterval_ms = 100;
