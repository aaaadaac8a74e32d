// How the window shows the 320 x 200 picture, as the command line asks: full-screen or a window
// of a chosen size, the picture's shape, and whether it scales by whole multiples only.
#pragma once

#include "platform/command_line.h"

enum class PictureAspect {
  kFourThree,  // the shape a 320 x 200 display had: each pixel 5 wide by 6 tall
  kSquare,     // square pixels, 16:10
};

struct WindowSettings {
  bool fullscreen = true;
  // A window of scale x 320 by scale x 240 pixels (x 200 with square pixels); 0 for the largest
  // whole multiple within most of the desktop.
  int scale = 0;
  bool integer_scale = false;
  PictureAspect aspect = PictureAspect::kFourThree;
};

// The settings the window opens with; the defaults until a program sets them.
void UseWindowSettings(const WindowSettings& settings);
const WindowSettings& CurrentWindowSettings();

// The settings a parsed command line asks for. --scale alone opens a window of that size; with
// --fullscreen it is the size the window takes on leaving full-screen.
WindowSettings WindowSettingsFrom(const CommandLine& line);
