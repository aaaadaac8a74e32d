// The web page as a display backend: a canvas and the page's keys (only in the WebAssembly build).
#pragma once

#include "platform/display.h"

extern const DisplayBackend kWebBackend;
