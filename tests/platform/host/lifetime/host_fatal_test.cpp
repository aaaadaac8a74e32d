// The fatal report and the normal end: the report's exact bytes, what each end closes, and the
// exit statuses both as a real process and in-process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/display.h"
#include "platform/host/host_reset.h"
#include "platform/host/lifetime/ending.h"
#include "tests/platform/host/host_test_support.h"
#include "tests/support/body_end.h"

namespace {

using namespace host_test;

struct {
  int closes = 0;
} display_log = {};

const DisplayBackend kCountingBackend = {[] { return true; }, [] {}, [](bool) {},
                                         [] { ++display_log.closes; }};

class EndingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHost();
    display_log = {};
    UseDisplayBackend(&kCountingBackend);
  }
  void TearDown() override {
    CloseDisplay();
    UseDisplayBackend(&kHeadlessBackend);
    ResetHost();
  }
};

TEST(FatalReportLineTest, EveryReachableMessageByteForByte) {
  const struct {
    const char* message;
    FailurePlace place;
    const char* line;
  } cases[] = {
      {"File not found",
       {0x1A07, 0x0114},
       "\r\nFile not found in module KELVAR   at address 1A07:0114\r\n"},
      {"Path/File access error",
       {0, 0},
       "\r\nPath/File access error in module KELVAR   at address 0000:0000\r\n"},
      {"Permission denied",
       {0xFFFF, 0xABCD},
       "\r\nPermission denied in module KELVAR   at address FFFF:ABCD\r\n"},
      {"Path not found",
       {0x000F, 0x00F0},
       "\r\nPath not found in module KELVAR   at address 000F:00F0\r\n"},
      {"Input past end of file",
       {0x1234, 0x5678},
       "\r\nInput past end of file in module KELVAR   at address 1234:5678\r\n"},
      {"Type mismatch",
       {0x0A0B, 0x0C0D},
       "\r\nType mismatch in module KELVAR   at address 0A0B:0C0D\r\n"},
      {"Overflow", {0x1C4E, 0x0032}, "\r\nOverflow in module KELVAR   at address 1C4E:0032\r\n"},
      {"Illegal function call",
       {0x0001, 0x0010},
       "\r\nIllegal function call in module KELVAR   at address 0001:0010\r\n"},
      {"Out of memory",
       {0xBEEF, 0x0000},
       "\r\nOut of memory in module KELVAR   at address BEEF:0000\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(FatalReportLine(c.message, c.place), c.line);
}

TEST_F(EndingTest, FatalReportPrintsTheLineClosesTheDisplayAndEndsWithStatusOne) {
  ASSERT_TRUE(OpenDisplay());
  const BodyEnd end = EndOf([] {
    std::printf("drawn before");  // buffered output comes out ahead of the report
    FatalReport("Overflow", {0x1C4E, 0x0032});
  });
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.output, "drawn before" + FatalReportLine("Overflow", {0x1C4E, 0x0032}));
  EXPECT_EQ(display_log.closes, 1);
  EXPECT_FALSE(DisplayIsOpen());
}

// A backend that runs a failure's end on a stack of its own (the page's) is handed it once the
// report is out, with the display still open for the prompt; the end it runs is the same.
struct {
  int handovers = 0;
  bool open_at_handover = false;
} handover_log = {};

const DisplayBackend kHandingOverBackend = {
    .open = [] { return true; },
    .surface_changed = [] {},
    .pump = [](bool) {},
    .close = [] { ++display_log.closes; },
    .end_failure =
        [](void (*rest)()) {
          ++handover_log.handovers;
          handover_log.open_at_handover = DisplayIsOpen();
          rest();
        },
};

TEST_F(EndingTest, ABackendRunningTheFailuresEndElsewhereGetsItAfterTheReport) {
  handover_log = {};
  UseDisplayBackend(&kHandingOverBackend);
  ASSERT_TRUE(OpenDisplay());
  const BodyEnd end = EndOf([] { FatalReport("Overflow", {0x1C4E, 0x0032}); });
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.output, FatalReportLine("Overflow", {0x1C4E, 0x0032}));
  EXPECT_EQ(handover_log.handovers, 1);
  EXPECT_TRUE(handover_log.open_at_handover);
  EXPECT_EQ(display_log.closes, 1);
}

TEST_F(EndingTest, EndProgramPrintsNothingClosesTheDisplayAndEndsWithStatusZero) {
  ASSERT_TRUE(OpenDisplay());
  const BodyEnd end = EndOf([] { EndProgram(); });
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(end.output, "");
  EXPECT_EQ(display_log.closes, 1);
}

TEST(ProcessExitTest, RealProcessEndsWithStatusOneOrZero) {
  const ChildRun fatal = RunInChild([] {
    std::printf("unflushed ");
    FatalReport("Out of memory", {0x2B00, 0x0B10});
  });
  EXPECT_TRUE(fatal.exited);
  EXPECT_EQ(fatal.status, 1);
  EXPECT_EQ(fatal.output, "unflushed " + FatalReportLine("Out of memory", {0x2B00, 0x0B10}));

  const ChildRun normal = RunInChild([] {
    std::printf("unflushed");
    EndProgram();
  });
  EXPECT_TRUE(normal.exited);
  EXPECT_EQ(normal.status, 0);
  EXPECT_EQ(normal.output, "unflushed");
}

// A watchdog that claims the end while the program closes its display (where a server that does
// not answer keeps it) wins, with the status the program's end would have given; the program's
// own end, once it leaves, keeps it from the watchdog.
const DisplayBackend kWatchdogAtCloseBackend = {[] { return true; }, [] {}, [](bool) {},
                                                [] {
                                                  int status = -1;
                                                  if (ClaimEndForWatchdog(status))
                                                    _exit(40 + status);
                                                }};

TEST(ProcessExitTest, AWatchdogClaimingTheEndFirstEndsItWithTheSameStatus) {
  const ChildRun during_report = RunInChild([] {
    UseDisplayBackend(&kWatchdogAtCloseBackend);
    OpenDisplay();
    FatalReport("Overflow", {0x1C4E, 0x0032});
  });
  EXPECT_TRUE(during_report.exited);
  EXPECT_EQ(during_report.status, 41);
  const ChildRun during_end = RunInChild([] {
    UseDisplayBackend(&kWatchdogAtCloseBackend);
    OpenDisplay();
    EndProgram();
  });
  EXPECT_TRUE(during_end.exited);
  EXPECT_EQ(during_end.status, 40);
  const ChildRun after_end = RunInChild([] {
    SetExitMode(ExitMode::kThrowProgramExit);
    try {
      EndProgram();
    } catch (const ProgramExit&) {
    }
    int status = -1;
    _exit(ClaimEndForWatchdog(status) ? 50 : 51);
  });
  EXPECT_TRUE(after_end.exited);
  EXPECT_EQ(after_end.status, 51);
}

TEST(ProcessExitTest, ResetHostGoesBackToExitingTheProcess) {
  const ChildRun outcome = RunInChild([] {
    SetExitMode(ExitMode::kThrowProgramExit);
    ResetHost();
    try {
      EndProgram();
    } catch (const ProgramExit&) {
      _exit(42);  // still throwing after the reset
    }
  });
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.status, 0);
}

}  // namespace
