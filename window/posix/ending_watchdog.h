// The last word on a stop request: a display library's call to a server that does not answer (one
// stopped, say) never returns to the loop that would take the request, so a countdown started by
// the signal ends the process itself should the program's own end not have begun by then.
#pragma once

// Makes the countdown ready, ahead of any signal (a handler cannot make one), once for the
// process: a countdown already running goes on, since a request once made is not withdrawn by the
// program closing its window on the way out. False when the system gives none: a stop request
// then waits for the program as before.
bool PrepareEndingWatchdog();
// Starts the countdown, once: a request repeated while it runs does not put the end off. Safe in
// a signal handler; nothing before PrepareEndingWatchdog.
void ArmEndingWatchdog();
// The countdown gone, running or not: for a test that takes a request without ending.
void DropEndingWatchdog();
