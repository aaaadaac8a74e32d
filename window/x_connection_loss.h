// The X server gone (killed, crashed, its connection cut) or refusing a request: the program ends
// through its own report instead of Xlib's lines on standard error.
#pragma once

// From now on a fatal error on any X connection of the process ends it by DisplayConnectionLost,
// and an X protocol error that nobody else catches by DisplayRequestRefused. Called before the
// windowing library first connects, so that no step of the start-up goes unwatched.
void WatchXConnection();

// While the display library opens the window: a fault inside it (the GL driver was seen to corrupt
// its heap and crash when the process runs out of address space) ends the program with the report
// of a display refused, status 1, instead of a core dump. Only the display library runs between
// the two calls.
void GuardDisplayStart();
void EndDisplayStartGuard();

struct SDL_Window;
// The X server connection's file descriptor behind `window`, for the idle wait to sleep on; -1
// when the window is not on X11.
int XConnectionFd(SDL_Window* window);
