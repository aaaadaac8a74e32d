// WaitQuietly: when an idle poll may skip the windowing library's pump, with a pipe standing in
// for the display connection.
#include "platform/idle_wait.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>

namespace {

struct Situation {
  const char* name;
  bool has_connection;
  bool last_pump_found_events;
  bool traffic_since_pump;
  bool byte_waiting;
  std::uint64_t ms_since_pump;
  bool expect_quiet;  // true: the poll slept and skips the pump
};

TEST(WaitQuietlyTest, SkipsThePumpOnlyWhenNothingCanBeWaiting) {
  const Situation situations[] = {
      {"all quiet", true, false, false, false, 0, true},
      {"just before the pump falls due", true, false, false, false, 99, true},
      {"a pump is due", true, false, false, false, 100, false},
      {"the server sent something", true, false, false, true, 0, false},
      {"the last pump found events", true, true, false, false, 0, false},
      {"a present talked to the server", true, false, true, false, 0, false},
      {"no connection to wait on", false, false, false, false, 0, false},
  };
  for (const Situation& situation : situations) {
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    if (situation.byte_waiting) {
      ASSERT_EQ(write(pipe_fds[1], "x", 1), 1);
    }
    ResetIdleWait(situation.has_connection ? pipe_fds[0] : -1);
    constexpr std::uint64_t kPump_ms = 5000;
    NotePump(situation.last_pump_found_events, kPump_ms);
    if (situation.traffic_since_pump) NoteDisplayTraffic();
    EXPECT_EQ(WaitQuietly(kPump_ms + situation.ms_since_pump), situation.expect_quiet)
        << situation.name;
    close(pipe_fds[0]);
    close(pipe_fds[1]);
  }
  ResetIdleWait(-1);
}

// A window opened again must pump before it trusts the connection's silence.
TEST(WaitQuietlyTest, AResetForgetsWhatTheLastPumpFound) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  ResetIdleWait(pipe_fds[0]);
  NotePump(false, 0);
  ASSERT_TRUE(WaitQuietly(0));
  ResetIdleWait(pipe_fds[0]);
  EXPECT_FALSE(WaitQuietly(0));
  close(pipe_fds[0]);
  close(pipe_fds[1]);
  ResetIdleWait(-1);
}

}  // namespace
