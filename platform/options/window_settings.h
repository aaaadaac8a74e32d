// The window program's choices that the window backend reads when it opens, as the command line
// (and settings file) ask: full-screen or a window of a chosen size, the picture's shape, whole
// multiples only, the animations' pace, where screenshots go, and the window's icon.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/options/command_line.h"

// The icon's side in pixels, and its pixels as indices into the default palette; index 0 is
// transparent.
inline constexpr int kWindowIconSide = 32;
using WindowIcon = std::array<std::uint8_t, kWindowIconSide * kWindowIconSide>;

enum class PictureAspect {
  kFourThree,  // the shape a 320 x 200 display had: each pixel 5 wide by 6 tall
  kSquare,     // square pixels, 16:10
};

// Scaling by whole multiples only, so that every picture pixel is the same size.
enum class IntegerScale {
  kOff,       // as large as the shape allows
  kVertical,  // whole rows, each the same number of output rows; the width follows the shape
  kBoth,      // a whole factor across and another down, the pair nearest the shape that fits
};

struct WindowSettings {
  bool fullscreen = true;
  // Whether the command line or the settings file chose full-screen or a window, and a size:
  // what they leave open the window takes from the way the player left it the last time.
  bool mode_chosen = false;
  bool size_chosen = false;
  // Whether they chose speech (--speech); if not, F2's choice of the last run holds.
  bool speech_chosen = false;
  // A window of scale x 320 by scale x 240 pixels (x 200 with square pixels), or with integer
  // scaling the largest such picture within that; 0 for the largest within most of the desktop
  // (platform/present/letterbox.h).
  int scale = 0;
  IntegerScale integer_scale = IntegerScale::kOff;
  PictureAspect aspect = PictureAspect::kFourThree;
  // The slide-open and the burst shown at a player's pace; false draws them at drawing speed.
  bool paced_animations = true;
  // Where screenshots go; empty for the pictures folder (platform/picture/screenshot_file.h).
  std::string screenshot_dir;
  // Screenshots at the picture's 4:3 shape, each pixel 5 by 6; false for the raw 320 x 200.
  bool screenshots_shown = false;
  // All 0 (nothing to show): the window keeps the desktop's default icon.
  WindowIcon icon = {};
};

// The settings the window opens with; the defaults until a program sets them.
void UseWindowSettings(const WindowSettings& settings);
const WindowSettings& CurrentWindowSettings();

// The settings a parsed command line asks for, with no icon. --scale alone opens a window of that
// size; with --fullscreen it is the size the window takes on leaving full-screen.
WindowSettings WindowSettingsFrom(const CommandLine& line);
