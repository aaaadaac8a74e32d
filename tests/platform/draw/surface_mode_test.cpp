// Setting the mode, resetting the surface, and how every drawing operation tells the display.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/display.h"
#include "platform/draw/surface.h"
#include "platform/host/lifetime/ending.h"
#include "tests/platform/draw/surface_test_support.h"
#include "tests/support/body_end.h"

namespace {

using surface_test::At;
using surface_test::CountOf;
using surface_test::SurfaceTest;

constexpr int kScreenPixels = kScreenWidth * kScreenHeight;

// Kept at namespace scope so that the capture-free lambdas of the backend below can write to it
// and the tests can read it. The counts run on within a test, so a test compares them with a value
// taken earlier or relies on the clearing in SetUp.
struct {
  int opens = 0;
  int changes = 0;
  int closes = 0;
  // The answer the logging backend gives to an open request; a test sets it to false to play a
  // display that refuses.
  bool grant = true;
} backend_log = {};

const DisplayBackend kLoggingBackend = {[] {
                                          ++backend_log.opens;
                                          return backend_log.grant;
                                        },
                                        [] { ++backend_log.changes; }, [](bool) {},
                                        [] { ++backend_log.closes; }};

class LoggedDisplayTest : public SurfaceTest {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    // The order matters: the close goes to the backend in use so far, and clearing the log
    // afterwards drops whatever that close may have counted. Clearing also puts `grant` back to
    // true, so a refusal must be set after SetUp.
    CloseDisplay();
    backend_log = {};
    UseDisplayBackend(&kLoggingBackend);
  }
};

TEST_F(SurfaceTest, ModeSetClearsThePixelsAndCentresTheCurrentPoint) {
  FilledBox(At(0, 0), At(319, 199), 9);
  ModeSet();
  EXPECT_EQ(CountOf(0), kScreenPixels);
  EXPECT_EQ(CurrentPoint().x, 160);
  EXPECT_EQ(CurrentPoint().y, 100);
  EXPECT_TRUE(DisplayIsOpen());
}

TEST_F(SurfaceTest, ResetReturnsToTheStateBeforeModeSet) {
  FilledBox(At(0, 0), At(319, 199), 9);
  ResetSurface();
  EXPECT_EQ(CountOf(0), kScreenPixels);
  EXPECT_EQ(CurrentPoint().x, 0);
  EXPECT_EQ(CurrentPoint().y, 0);
  // With no start given, the line runs from the current point, so ink at (0,0) shows that the
  // reset point is the one drawing really uses.
  StyledLine(std::nullopt, At(1, 0), 15, -1);
  EXPECT_EQ(PixelAt(0, 0), 15);
}

TEST_F(SurfaceTest, RefusedDisplayIsIllegalFunctionCall) {
  CloseDisplay();
  SetHeadlessDisplayAvailable(false);
  const BodyEnd end = EndOf(ModeSet);
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.output, FatalReportLine("Illegal function call", FailurePlace{0x0E2F, 0x0105}));
  EXPECT_FALSE(DisplayIsOpen());
  // Availability outlives the failed call, so it is restored here; the second ModeSet also shows
  // that a refusal does not stick.
  SetHeadlessDisplayAvailable(true);
  ModeSet();
  EXPECT_TRUE(DisplayIsOpen());
}

TEST_F(LoggedDisplayTest, OpenAndCloseReachTheBackendOnce) {
  ModeSet();
  ModeSet();
  EXPECT_EQ(backend_log.opens, 1);
  CloseDisplay();
  CloseDisplay();
  EXPECT_EQ(backend_log.closes, 1);
  EXPECT_FALSE(DisplayIsOpen());
}

TEST_F(LoggedDisplayTest, RefusedOpenLeavesTheDisplayClosed) {
  backend_log.grant = false;
  EXPECT_FALSE(OpenDisplay());
  EXPECT_FALSE(DisplayIsOpen());
  CloseDisplay();
  EXPECT_EQ(backend_log.closes, 0);
}

// Each operation counts as a change once, also when it writes nothing, and the display hears of
// it only while it is open.
TEST_F(LoggedDisplayTest, EveryOperationIsOneChange) {
  // The order counts: the box operations leave colour 15 at (0,0), which is the border colour of
  // both fills. The first starts outside the box at (50,50) and paints around it; the last starts
  // on the border itself and paints nothing, yet must still count.
  const struct {
    const char* name;
    std::function<void()> draw;
  } operations[] = {
      {"line", [] { StyledLine(At(0, 0), At(9, 9), 15, -1); }},
      {"line off the surface", [] { StyledLine(At(330, 10), At(330, 18), 15, -1); }},
      {"box", [] { Box(At(0, 0), At(9, 9), 15, -1); }},
      {"filled box", [] { FilledBox(At(0, 0), At(9, 9), 15); }},
      {"fill", [] { FloodFill(At(50, 50), 42, 15); }},
      {"fill on its border", [] { FloodFill(At(0, 0), 42, 15); }},
  };
  ModeSet();
  for (const auto& operation : operations) {
    SCOPED_TRACE(operation.name);
    // Both counters are read afresh for each operation, so the expected step is exactly one
    // whatever ModeSet and the earlier operations added.
    const std::uint64_t generation = SurfaceGeneration();
    const int changes = backend_log.changes;
    operation.draw();
    EXPECT_EQ(SurfaceGeneration(), generation + 1);
    EXPECT_EQ(backend_log.changes, changes + 1);
  }
  CloseDisplay();
  const int changes = backend_log.changes;
  for (const auto& operation : operations) operation.draw();
  EXPECT_EQ(backend_log.changes, changes);
}

// The headless backend is the one opened: it grants the display, or refuses it when told to.
TEST(DisplaySeamTest, NullBackendFallsBackToHeadless) {
  UseDisplayBackend(nullptr);
  for (const bool available : {true, false}) {
    SetHeadlessDisplayAvailable(available);
    EXPECT_EQ(OpenDisplay(), available);
    // Closing between rounds makes the second OpenDisplay ask the backend again instead of finding
    // the display still open from the first.
    CloseDisplay();
  }
  // No fixture cleans up after this test, so the availability and the backend are put back by hand
  // for the tests that follow.
  SetHeadlessDisplayAvailable(true);
  UseDisplayBackend(&kHeadlessBackend);
}

}  // namespace
