// Which display the window is asked for, before SDL starts.
#pragma once

// No display is named at all (Linux: no X display, no Wayland compositor, no driver chosen), so
// SDL is not asked: the program says so in one line of its own.
bool NoDisplayNamed();
// Points SDL at the display that is there (Linux: Wayland in a Wayland session, else X11), leaving
// the user's own SDL_VIDEODRIVER as it is.
void ChooseVideoDriver();
