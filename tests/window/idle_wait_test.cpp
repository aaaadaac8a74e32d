// WaitForInput: every source that may bring input ends the sleep, and the sleep is skipped when a
// pump could still find something. Pipes stand in for the display connection, the input and a
// controller's device; a sleep that never ends shows as the test's time-out.
#include "window/idle_wait.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>

#include "platform/host/lifetime/ending.h"
#include "window/posix/ending_watchdog.h"
#include "window/stop_request.h"

namespace {

class Pipe {
 public:
  Pipe() { EXPECT_EQ(pipe(fds_), 0); }
  ~Pipe() {
    close(fds_[0]);
    close(fds_[1]);
  }
  int read_end() const { return fds_[0]; }
  void Fill() const { EXPECT_EQ(write(fds_[1], "x", 1), 1); }

 private:
  int fds_[2] = {-1, -1};
};

enum class Wake {
  kConnection,
  kInput,
  kDevice,
  kDeadline,
  kCallerDeadline,
  kLastPumpFoundEvents,
  kTraffic,
  kStop
};

struct Situation {
  const char* name;
  Wake wake;
};

// A sleep that does not end is cut by the alarm, which ends the test program as a failure.
constexpr unsigned kHang_s = 10;

TEST(WaitForInputTest, EndsOnEachSourceOfInputAndWhenAPumpIsDue) {
  alarm(kHang_s);
  const Situation situations[] = {
      {"the server sent something", Wake::kConnection},
      {"redirected input or the terminal has a byte", Wake::kInput},
      {"a controller's device has input", Wake::kDevice},
      {"a held direction's repeat falls due", Wake::kDeadline},
      {"the caller's deadline passes", Wake::kCallerDeadline},
      {"the last pump found events", Wake::kLastPumpFoundEvents},
      {"a present talked to the server", Wake::kTraffic},
      {"a stop signal came", Wake::kStop},
  };
  for (const Situation& situation : situations) {
    SCOPED_TRACE(situation.name);
    Pipe connection, input, device;
    ResetIdleWait(connection.read_end());
    NotePump(situation.wake == Wake::kLastPumpFoundEvents);
    if (situation.wake == Wake::kTraffic) NoteDisplayTraffic();
    SetWakeSources({device.read_end()}, situation.wake == Wake::kDeadline ? 20 : -1);
    if (situation.wake == Wake::kConnection) connection.Fill();
    if (situation.wake == Wake::kInput) input.Fill();
    if (situation.wake == Wake::kDevice) device.Fill();
    if (situation.wake == Wake::kStop) {
      CatchStopRequests();
      raise(SIGTERM);
    }
    const DisplayClock::time_point deadline =
        situation.wake == Wake::kCallerDeadline
            ? DisplayClock::now() + std::chrono::milliseconds(20)
            : kNoDisplayDeadline;
    WaitForInput(input.read_end(), deadline);
    if (situation.wake == Wake::kStop) {
      EXPECT_TRUE(TakeStopRequest());
      ReleaseStopRequests();
      DropEndingWatchdog();  // this program goes on
    }
  }
  alarm(0);
  ResetIdleWait(-1);
}

// A window opened again, or one without a connection to watch, must pump before it trusts the
// connection's silence.
TEST(WaitForInputTest, NeverSleepsWithoutAPumpThatFoundNothing) {
  alarm(kHang_s);
  Pipe connection;
  ResetIdleWait(connection.read_end());
  EXPECT_TRUE(IdleWaitWatchesDisplay());
  WaitForInput(-1, kNoDisplayDeadline);  // a fresh start has not pumped yet
  ResetIdleWait(-1);
  EXPECT_FALSE(IdleWaitWatchesDisplay());
  NotePump(false);
  WaitForInput(-1, kNoDisplayDeadline);
  alarm(0);
}

// A paced hold sleeps to its deadline in one wait: it must not come back early, which would make
// the hold spin, nor sleep on past it, which would slow the animation down. A controller's device
// with input waiting must not end it early either while it is held back.
TEST(WaitForInputTest, SleepsUntilTheCallersDeadlineAndNoLonger) {
  alarm(kHang_s);
  constexpr auto kHold = std::chrono::milliseconds(12);
  Pipe connection, device;
  ResetIdleWait(connection.read_end());
  SetWakeSources({device.read_end()}, -1);
  device.Fill();
  NotePump(false);
  const DisplayClock::time_point start = DisplayClock::now();
  WaitForInput(-1, start + kHold);
  const DisplayClock::duration slept = DisplayClock::now() - start;
  EXPECT_GE(slept, kHold);
  EXPECT_LT(slept, kHold + std::chrono::milliseconds(200));
  EXPECT_EQ(MsUntil(start), 0);
  EXPECT_EQ(MsUntil(kNoDisplayDeadline), -1);
  EXPECT_EQ(MsUntil(DisplayClock::now() + std::chrono::microseconds(1900)), 2);  // rounded up
  alarm(0);
  ResetIdleWait(-1);
}

volatile std::sig_atomic_t earlier_handler_calls = 0;
void EarlierHandler(int) {
  earlier_handler_calls = earlier_handler_calls + 1;
}

// The windowing library's handler, in place before, still hears of the signal.
TEST(StopRequestTest, ASignalIsTakenOnceAndReachesTheHandlerBefore) {
  struct sigaction earlier {};
  earlier.sa_handler = EarlierHandler;
  sigemptyset(&earlier.sa_mask);
  ASSERT_EQ(sigaction(SIGINT, &earlier, nullptr), 0);
  earlier_handler_calls = 0;
  CatchStopRequests();
  ASSERT_GE(StopRequestFd(), 0);
  EXPECT_FALSE(TakeStopRequest());
  raise(SIGINT);
  EXPECT_TRUE(TakeStopRequest());
  EXPECT_FALSE(TakeStopRequest());
  EXPECT_EQ(earlier_handler_calls, 1);
  ReleaseStopRequests();
  DropEndingWatchdog();
  EXPECT_EQ(StopRequestFd(), -1);
  struct sigaction now {};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, EarlierHandler);
  signal(SIGINT, SIG_DFL);
}

// A program stuck where it cannot take the request (here a sleep with nothing to wake it, in the
// e2e tests a display library waiting on a stopped server) ends all the same, with the status of a
// normal stop and soon; one whose own end has begun is left to finish it, its status its own.
TEST(EndingWatchdogTest, EndsAProgramThatNeverTakesTheRequestAndNoOther) {
  const auto stuck = [] {
    alarm(kHang_s);  // a watchdog that never fires ends it by SIGALRM, not with a status
    CatchStopRequests();
    raise(SIGTERM);
    for (;;) pause();
  };
  EXPECT_EXIT(stuck(), ::testing::ExitedWithCode(0), "");
  const auto ending = [] {
    alarm(kHang_s);
    CatchStopRequests();
    raise(SIGINT);
    SetExitMode(ExitMode::kThrowProgramExit);
    try {
      EndProgram();
    } catch (const ProgramExit&) {
    }
    const long past_the_countdown_ms = kEndingWatchdogGrace_ms + 200;
    const timespec past_the_countdown{past_the_countdown_ms / 1000,
                                      past_the_countdown_ms % 1000 * 1000000L};
    nanosleep(&past_the_countdown, nullptr);
    _exit(7);
  };
  EXPECT_EXIT(ending(), ::testing::ExitedWithCode(7), "");
}

}  // namespace
