// The window's idle wait: while the program waits for a key, one poll sleeps until the display
// connection, redirected key input or the terminal, a stop request, a change among the input
// devices or an open game controller has something, or until the moment the window asked to be
// woken (a held direction's repeat) or its caller's deadline. Nothing else wakes it.
#pragma once

#include <vector>

#include "platform/display.h"

// How often at most a controller's device may wake the sleep: some controllers report all the
// time, even at rest, and a refresh is as fast as a menu can answer anyway.
constexpr int kDeviceWakeInterval_ms = 16;

// The shorter of two timeouts in milliseconds, where -1 stands for none.
int ShorterTimeout(int a_ms, int b_ms);
// The whole milliseconds until `deadline`, rounded up so that a wait of that long reaches it; 0
// once it has passed, -1 for kNoDisplayDeadline.
int MsUntil(DisplayClock::time_point deadline);

// Starts over, sleeping on the display connection's file descriptor; -1 when there is none to
// sleep on (a video driver without one), which leaves the window's waits to the windowing library.
void ResetIdleWait(int connection_fd);
// Whether there is a display connection to sleep on.
bool IdleWaitWatchesDisplay();
// Something of ours talked to the display server (a present), and its replies may have brought
// events in that the connection will not signal again.
void NoteDisplayTraffic();
// A pump of the window's events ran and found some or none.
void NotePump(bool found_events);
// What else may wake the sleep, until the next call replaces it: the descriptors of open
// controllers, and the longest the sleep may last in milliseconds, -1 for no limit.
void SetWakeSources(const std::vector<int>& device_fds, int wake_within_ms);
// Sleeps as described when the display is watched, the last pump found nothing and nothing has
// talked to the server since; `input_fd` (-1 for none) wakes it too, and it lasts no later than
// `deadline`. Returns at once otherwise, and also on any signal, so the caller always pumps next.
void WaitForInput(int input_fd, DisplayClock::time_point deadline);
