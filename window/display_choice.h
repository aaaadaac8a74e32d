// Which display the window is asked for, before SDL starts.
#pragma once

#include <string>

// No display is named at all (Linux: no X display, no Wayland compositor, no driver chosen), so
// SDL is not asked: the program says so in one line of its own.
bool NoDisplayNamed();
// Points SDL at the display that is there (Linux: Wayland in a Wayland session, else X11), leaving
// the user's own SDL_VIDEODRIVER as it is.
void ChooseVideoDriver();
// Why the display cannot be had although it is named, before SDL is asked (Linux: an X server that
// does not answer a connection within a few seconds, stopped or a socket that never replies, where
// SDL's own connection would wait beyond the reach of a stop signal); empty when it answers.
std::string DisplayNotAnswering();
