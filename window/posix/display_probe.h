// Whether the X server answers at all before SDL is asked for a window: a stopped server, or a
// socket that takes the connection and never replies, would otherwise hold SDL's start-up in a
// wait no signal ends.
#pragma once

// Whether the X display that DISPLAY names answers a connection within `limit_ms`. The connection
// is made and closed on a thread of its own; one that never answers leaves that thread waiting
// until the process ends, and this thread free to report it. Before SDL starts, SIGTERM and SIGINT
// still have their default action, so they end the program during the wait at once.
bool XDisplayAnswersWithin(int limit_ms);
