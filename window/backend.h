// The SDL2 window as a display backend, for the programs linked with the window library.
#pragma once

#include "platform/display.h"

extern const DisplayBackend kWindowBackend;
