// The present policy the window and the page share, on the real surface: what counts as not yet
// shown, and when a drawing operation may present.
#include "platform/present/present_policy.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/headless_screen.h"

namespace {

int presents = 0;
void CountPresent() {
  ++presents;
  NoteSurfaceShown();
}

using PresentPolicyTest = HeadlessScreenTest;

// A key poll shows the first picture and every change after one is shown, and nothing twice.
TEST_F(PresentPolicyTest, AKeyPollPresentsOnlyWhatWasNotShown) {
  ResetPresentPolicy();
  presents = 0;
  PresentIfPending(CountPresent);  // nothing shown yet, not even the cleared screen
  PresentIfPending(CountPresent);
  EXPECT_EQ(presents, 1);
  FilledBox(Point{0, 0}, Point{3, 3}, 15);
  FilledBox(Point{4, 4}, Point{5, 5}, 14);
  PresentIfPending(CountPresent);
  PresentIfPending(CountPresent);
  EXPECT_EQ(presents, 2);
  ResetPresentPolicy();  // a display opened again has shown nothing
  EXPECT_TRUE(SurfaceIsPending());
}

// Drawing presents a change only once a refresh has passed since the refresh began.
TEST_F(PresentPolicyTest, DrawingPresentsAChangeOnceARefreshHasPassed) {
  ResetPresentPolicy();
  NoteSurfaceShown();
  StartPresentRefresh();
  EXPECT_FALSE(DrawingShouldPresent());  // nothing new
  FilledBox(Point{0, 0}, Point{3, 3}, 15);
  EXPECT_FALSE(DrawingShouldPresent());  // new, but within the refresh
  std::this_thread::sleep_for(kPresentRefresh);
  EXPECT_TRUE(DrawingShouldPresent());
  StartPresentRefresh();
  EXPECT_FALSE(DrawingShouldPresent());
  std::this_thread::sleep_for(kPresentRefresh);
  NoteSurfaceShown();
  EXPECT_FALSE(DrawingShouldPresent());  // the refresh is over, but the change is shown
}

}  // namespace
