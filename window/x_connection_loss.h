// The X server gone (killed, crashed, its connection cut): the program ends through its own report
// instead of Xlib's line on standard error.
#pragma once

// From now on a fatal error on any X connection of the process ends it by DisplayConnectionLost.
// Call it once the windowing library has connected.
void WatchXConnectionLoss();
