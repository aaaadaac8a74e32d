// The narration stream as a driver sees it: what reaches the listener at each level, the repeat in
// full, and a driver's own word kept out of the repeat.
#include "platform/speech/narration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> heard;

void Listen(std::string_view text) {
  heard.emplace_back(text);
}

class NarrationStreamTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetNarration();
    heard.clear();
    SetNarrationListener(Listen);
  }
  void TearDown() override { ResetNarration(); }
};

TEST_F(NarrationStreamTest, EachLevelHearsItsOwnText) {
  const Announcement potion{"Potion, 10", "Potion, 10, Cures 50 HP"};
  Announce(potion);  // the level starts off
  SetNarrationLevel(NarrationLevel::kBrief);
  Announce(potion);
  Announce({"Item list", ""});  // no full text: the brief one at both levels
  SetNarrationLevel(NarrationLevel::kFull);
  Announce(potion);
  Announce({"Item list", ""});
  EXPECT_EQ(heard, (std::vector<std::string>{"Potion, 10", "Item list", "Potion, 10, Cures 50 HP",
                                             "Item list"}));
}

TEST_F(NarrationStreamTest, RepeatSaysTheLastAnnouncementInFull) {
  RepeatLastInFull();  // nothing said yet: nothing to repeat
  Announce({"Potion, 10", "Potion, 10, Cures 50 HP"});
  SetNarrationLevel(NarrationLevel::kBrief);
  RepeatLastInFull();
  AnnounceAside("Speech on");
  RepeatLastInFull();  // the aside is not what the player wants again
  SetNarrationLevel(NarrationLevel::kOff);
  RepeatLastInFull();
  AnnounceAside("Speech off");
  EXPECT_EQ(heard, (std::vector<std::string>{"Potion, 10, Cures 50 HP", "Speech on",
                                             "Potion, 10, Cures 50 HP"}));
  EXPECT_EQ(LastAnnouncementInFull(), "Potion, 10, Cures 50 HP");
}

// The speech key: off saying so, then on at the level it was last on at, saying so.
TEST_F(NarrationStreamTest, ToggleTurnsOffAndBackOnAtTheLastLevel) {
  ToggleNarration();  // from the start: on, at brief
  EXPECT_EQ(CurrentNarrationLevel(), NarrationLevel::kBrief);
  SetNarrationLevel(NarrationLevel::kFull);
  ToggleNarration();
  Announce({"Potion, 10", "Potion, 10, Cures 50 HP"});  // unheard
  ToggleNarration();
  EXPECT_EQ(CurrentNarrationLevel(), NarrationLevel::kFull);
  EXPECT_EQ(heard, (std::vector<std::string>{"Speech on", "Speech off", "Speech on"}));
}

TEST(NarrationLevelTest, NamesAreTheSettingsValues) {
  EXPECT_EQ(NarrationLevelNamed("off"), NarrationLevel::kOff);
  EXPECT_EQ(NarrationLevelNamed("brief"), NarrationLevel::kBrief);
  EXPECT_EQ(NarrationLevelNamed("full"), NarrationLevel::kFull);
  EXPECT_EQ(NarrationLevelNamed("Full"), std::nullopt);
  EXPECT_EQ(NarrationLevelNamed(""), std::nullopt);
}

}  // namespace
