// The window's idle wait: after a pump of the window's events found none, an idle poll sleeps on
// the display server's connection instead of pumping again, which costs next to nothing.
#pragma once

#include <cstdint>

// The longest an idle poll sleeps; an arriving event ends the sleep at once.
constexpr int kIdleWait_ms = 1;

// Starts over, waiting on the display connection's file descriptor; -1 when there is none to wait
// on (a video driver without one), which leaves every wait to the windowing library.
void ResetIdleWait(int connection_fd);
// Something of ours talked to the display server (a present), and its replies may have brought
// events in that the connection will not signal again.
void NoteDisplayTraffic();
// A pump of the window's events ran at `now_ms` and found some or none.
void NotePump(bool found_events, std::uint64_t now_ms);
// Sleeps on the connection for at most kIdleWait_ms when the last pump found nothing, nothing has
// talked to the server since and no pump is due. True when nothing arrived, so a pump would find
// nothing; false, at once or after the sleep, when a pump should run.
bool WaitQuietly(std::uint64_t now_ms);
