// The window program's choices that the window backend reads when it opens: the animations' pace,
// where screenshots go and the window's icon. The program sets them before the display opens.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/command_line.h"

// The icon's side in pixels, and its pixels as indices into the default palette; index 0 is
// transparent.
inline constexpr int kWindowIconSide = 32;
using WindowIcon = std::array<std::uint8_t, kWindowIconSide * kWindowIconSide>;

struct WindowOptions {
  // The slide-open and the burst shown at a player's pace; false draws them at drawing speed.
  bool paced_animations = true;
  // Where screenshots go; empty for the pictures folder (platform/screenshot_file.h).
  std::string screenshot_dir;
  // All 0 (nothing to show): the window keeps the desktop's default icon.
  WindowIcon icon = {};
};

// The pace and the screenshot folder a parsed command line asks for (--instant, --screenshot-dir);
// no icon.
WindowOptions WindowOptionsFrom(const CommandLine& line);

void UseWindowOptions(const WindowOptions& options);
const WindowOptions& CurrentWindowOptions();
// Back to the defaults.
void ResetWindowOptions();
