// Waiting for one input descriptor while a display may be open: the three readers that wait (keys
// from redirected input, a font that is slow to come, the fatal prompt's terminal) wait the same
// way.
#pragma once

#include <poll.h>

// poll() on `ready`: where the open display can sleep on its own connection beside the descriptor,
// that sleep comes first and the poll only looks (so a window event or a stop request ends the
// wait as well); otherwise the poll waits up to `own_wait_ms` (-1 for no limit). Returns poll's
// result, with its errno.
int PollBesideDisplay(pollfd& ready, int own_wait_ms);
