// A request to stop the windowed program (SIGTERM, SIGINT) caught into a flag and a byte on a pipe,
// so that a sleep that watches the pipe ends the moment one arrives.
#pragma once

// Catches SIGTERM and SIGINT from now on; a signal the process ignores stays ignored, and a
// handler already in place is still called after the note is taken. Each request also starts the
// ending watchdog, which ends the process should the program's own end not begin soon after.
void CatchStopRequests();
// The handling the signals had before CatchStopRequests, and no pipe. A watchdog's countdown
// already started goes on: the window is closed on the way out, and that is where it may be stuck.
void ReleaseStopRequests();
// The pipe's reading end, readable once a request has come; -1 while none is being caught.
int StopRequestFd();
// Whether a request has come since the last call; empties the pipe.
bool TakeStopRequest();
