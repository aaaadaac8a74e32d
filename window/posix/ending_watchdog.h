// The last word on a stop request: a display library's call to a server that does not answer (one
// stopped, say) never returns to the loop that would take the request, so a countdown started by
// the signal ends the process itself should the program's own end not have begun by then.
#pragma once

// Well inside the 100 ms a person or a service manager may wait for a stop, and still about twice
// what the program's own end takes with a server that answers (25 to 35 ms from the signal, the
// window closed and its shape kept), so that one is not cut short. A sanitized build runs several
// times slower and has its leak check at the normal exit, which a cut would skip: it waits longer,
// within the slack its tests allow for a stop.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr long kEndingWatchdogGrace_ms = 1500;
#else
inline constexpr long kEndingWatchdogGrace_ms = 60;
#endif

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
