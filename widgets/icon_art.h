// The program's icon, drawn with the menus' own frame, pointer and font: for the desktop's icon
// files (make-icons) and for the window's icon, so that no picture file is needed at run time.
#pragma once

#include "platform/options/window_settings.h"

// Where each drawing stands on the surface: a framed pointer for the smallest sizes, where a
// letter would not fit, and the pointer on an entry's first letter for the rest.
struct IconArt {
  int left;
  int side;
};
inline constexpr IconArt kSmallIconArt{0, 16};
inline constexpr IconArt kLargeIconArt{40, 32};

// Draws both on the set surface, the letter in the built-in font, which it loads.
void DrawIconArt();

// The large drawing as the window's icon. Sets the headless display to draw it and leaves the
// surface and the font as drawn: it belongs before the program's run, whose start resets every
// module once.
WindowIcon DrawWindowIcon();
