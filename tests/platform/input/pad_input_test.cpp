// Game controller input as menu keys: texts once per press, a held direction repeating like a key,
// the left stick's dead zone and its hysteresis. Times are made up; nothing here waits.
#include "platform/input/pad_input.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/host/keys/key_queue.h"
#include "platform/input/key_bindings.h"

namespace {

std::vector<std::string> TakeQueuedKeys() {
  std::vector<std::string> keys;
  for (std::string key; TakeQueuedKey(key);) keys.push_back(key);
  return keys;
}

using Keys = std::vector<std::string>;

class PadInputTest : public testing::Test {
 protected:
  void SetUp() override {
    ClearKeyQueue();
    ReleasePadControls();
  }
  void TearDown() override {
    ClearKeyQueue();
    ReleasePadControls();
  }
};

TEST_F(PadInputTest, ButtonsGiveTheirTextOncePerPress) {
  struct Case {
    PadControl control;
    const char* text;
  };
  for (const Case& c :
       {Case{PadControl::kSouth, "5"}, Case{PadControl::kEast, "+"}, Case{PadControl::kBack, "+"},
        Case{PadControl::kUp, "8"}, Case{PadControl::kDown, "2"}, Case{PadControl::kLeft, "4"},
        Case{PadControl::kRight, "6"}}) {
    PadControlChanged(c.control, true, 0);
    PadControlChanged(c.control, false, 50);
    RepeatHeldPadDirection(5000);
    EXPECT_EQ(TakeQueuedKeys(), Keys{c.text}) << c.text;
  }
  // A held button is no direction: it does not repeat.
  PadControlChanged(PadControl::kSouth, true, 0);
  EXPECT_EQ(MsToNextPadRepeat(0), -1);
  RepeatHeldPadDirection(5000);
  EXPECT_EQ(TakeQueuedKeys(), Keys{"5"});
}

TEST_F(PadInputTest, AHeldDirectionRepeatsAfterTheDelayAtTheInterval) {
  EXPECT_EQ(MsToNextPadRepeat(0), -1);
  PadControlChanged(PadControl::kDown, true, 1000);
  EXPECT_EQ(MsToNextPadRepeat(1000), int{kPadRepeatDelay_ms});
  RepeatHeldPadDirection(1000 + kPadRepeatDelay_ms - 1);
  EXPECT_EQ(TakeQueuedKeys(), Keys{"2"});
  EXPECT_EQ(MsToNextPadRepeat(1000 + kPadRepeatDelay_ms), 0);
  RepeatHeldPadDirection(1000 + kPadRepeatDelay_ms);
  RepeatHeldPadDirection(1000 + kPadRepeatDelay_ms + kPadRepeatInterval_ms);
  EXPECT_EQ(TakeQueuedKeys(), (Keys{"2", "2"}));
  PadControlChanged(PadControl::kDown, false, 1000 + kPadRepeatDelay_ms + kPadRepeatInterval_ms);
  RepeatHeldPadDirection(9000);
  EXPECT_EQ(TakeQueuedKeys(), Keys{});
  EXPECT_EQ(MsToNextPadRepeat(9000), -1);
}

// A program that did not look for a while gets one repeat, not all it missed.
TEST_F(PadInputTest, ALateLookGivesOneRepeat) {
  PadControlChanged(PadControl::kUp, true, 0);
  RepeatHeldPadDirection(10000);
  EXPECT_EQ(TakeQueuedKeys(), (Keys{"8", "8"}));
  EXPECT_EQ(MsToNextPadRepeat(10000), int{kPadRepeatInterval_ms});
}

// As on a keyboard: the last direction pressed repeats, and letting go of it ends the repeat
// although the first is still held; letting go of the first changes nothing.
TEST_F(PadInputTest, TheLastDirectionPressedRepeats) {
  PadControlChanged(PadControl::kUp, true, 0);
  PadControlChanged(PadControl::kLeft, true, 100);
  RepeatHeldPadDirection(100 + kPadRepeatDelay_ms);
  EXPECT_EQ(TakeQueuedKeys(), (Keys{"8", "4", "4"}));
  PadControlChanged(PadControl::kUp, false, 700);
  RepeatHeldPadDirection(100 + kPadRepeatDelay_ms + kPadRepeatInterval_ms);
  EXPECT_EQ(TakeQueuedKeys(), Keys{"4"});
  PadControlChanged(PadControl::kLeft, false, 800);
  RepeatHeldPadDirection(5000);
  EXPECT_EQ(TakeQueuedKeys(), Keys{});
}

// The player's bindings: a button that gives nothing of itself gives its binding, a bound
// direction repeats with its binding, and the stick follows the d-pad's binding.
TEST_F(PadInputTest, BoundControlsGiveTheirBinding) {
  KeyBindings bindings;
  for (const auto& [name, text] : {std::pair{"PadY", "+"}, {"PadDown", "8"}, {"PadA", "2"}})
    ASSERT_EQ(BindKey(bindings, name, text), "") << name;
  UseKeyBindings(bindings);
  PadControlChanged(PadControl::kNorth, true, 0);
  PadControlChanged(PadControl::kWest, true, 0);  // unbound: nothing
  PadControlChanged(PadControl::kSouth, true, 0);
  PadControlChanged(PadControl::kDown, true, 0);
  RepeatHeldPadDirection(kPadRepeatDelay_ms);
  PadControlChanged(PadControl::kDown, false, kPadRepeatDelay_ms);
  PadStickMoved(0, 32767, kPadRepeatDelay_ms);
  EXPECT_EQ(TakeQueuedKeys(), (Keys{"+", "2", "8", "8", "8"}));
  UseKeyBindings({});
}

TEST_F(PadInputTest, TheStickGivesADirectionOutsideItsDeadZone) {
  struct Step {
    int x, y;
    Keys keys;
  };
  const Step steps[] = {
      {0, kStickPressAt - 1, {}},                  // inside the dead zone
      {kStickPressAt - 1, 0, {}},                  //
      {0, kStickPressAt, {"2"}},                   // down
      {0, kStickReleaseBelow, {}},                 // still held: no second press
      {0, kStickReleaseBelow - 1, {}},             // let go
      {0, -kStickPressAt, {"8"}},                  // up
      {kStickPressAt + 1, -kStickPressAt, {"6"}},  // the larger axis wins: right
      {-20000, 5000, {"4"}},                       // straight over to the left
      {0, 0, {}},
      {0, 32767, {"2"}},
  };
  std::uint64_t now_ms = 0;
  for (const Step& step : steps) {
    PadStickMoved(step.x, step.y, now_ms += 10);
    EXPECT_EQ(TakeQueuedKeys(), step.keys) << step.x << ", " << step.y;
  }
  // Held down there, the stick repeats like the d-pad; a controller gone ends it.
  RepeatHeldPadDirection(now_ms + kPadRepeatDelay_ms);
  EXPECT_EQ(TakeQueuedKeys(), Keys{"2"});
  ReleasePadControls();
  RepeatHeldPadDirection(now_ms + 5000);
  EXPECT_EQ(TakeQueuedKeys(), Keys{});
}

}  // namespace
