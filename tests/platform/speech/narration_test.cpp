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

// Words left for the next announcement lead it, at both levels and in the repeat, and only once.
TEST_F(NarrationStreamTest, LeadingWordsGoWithTheNextAnnouncementOnly) {
  SetNarrationLevel(NarrationLevel::kFull);
  LeadNextAnnouncement("SP, nothing happened");
  Announce({"Main menu, Items", "Main menu, Items, 1 of 6"});
  EXPECT_EQ(LastAnnouncementInFull(), "SP, nothing happened, Main menu, Items, 1 of 6");
  SetNarrationLevel(NarrationLevel::kBrief);
  Announce({"Magic", "Magic, 2 of 6"});
  EXPECT_EQ(heard,
            (std::vector<std::string>{"SP, nothing happened, Main menu, Items, 1 of 6", "Magic"}));
}

std::vector<std::string> shown;
std::vector<std::string> cues;

void Show(std::string_view text) {
  shown.emplace_back(text);
}

void PlayCue(CueKind cue, const PointerPlace& place) {
  cues.push_back((cue == CueKind::kWrap ? "wrap " : "refusal ") + std::to_string(place.row) + "/" +
                 std::to_string(place.rows) + " " + std::to_string(place.column) + "/" +
                 std::to_string(place.columns));
}

// The shown text (braille) gets every announcement in full and every aside whatever the level,
// speech off included; cues go with their announcement, at any level, with its place.
TEST_F(NarrationStreamTest, ShownTextAndCuesDoNotDependOnTheLevel) {
  shown.clear();
  cues.clear();
  SetShownTextListener(Show);
  SetCueListener(PlayCue);
  Announce({"empty, wrapped to the bottom, row 16",
            "empty, wrapped to the bottom, row 16 of 16",
            CueKind::kWrap,
            {16, 16, 1, 2}});
  SetNarrationLevel(NarrationLevel::kBrief);
  Announce({"cannot use, empty slot", {}, CueKind::kRefusal, {3, 16, 2, 2}});
  ToggleNarration();
  Announce({"Magic", "Magic, 2 of 6"});
  EXPECT_EQ(shown,
            (std::vector<std::string>{"empty, wrapped to the bottom, row 16 of 16",
                                      "cannot use, empty slot", "Speech off", "Magic, 2 of 6"}));
  EXPECT_EQ(cues, (std::vector<std::string>{"wrap 16/16 1/2", "refusal 3/16 2/2"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"cannot use, empty slot", "Speech off"}));
}

// The whole screen is read by the innermost screen's reader, in full, and then repeated; a screen
// that ends puts the reader before it back; without one nothing is said.
TEST_F(NarrationStreamTest, WholeScreenIsReadByTheScreenOnShow) {
  SetNarrationLevel(NarrationLevel::kBrief);
  AnnounceWholeScreen();
  {
    const ScopedWhereReader menu([] { return std::string("Main menu, Items, 1 of 6"); });
    {
      const ScopedWhereReader list([] { return std::string("Item list, Potion, 10"); });
      AnnounceWholeScreen();
    }
    AnnounceWholeScreen();
    RepeatLastInFull();
  }
  AnnounceWholeScreen();
  EXPECT_EQ(heard, (std::vector<std::string>{"Item list, Potion, 10", "Main menu, Items, 1 of 6",
                                             "Main menu, Items, 1 of 6"}));
}

TEST(NarrationLevelTest, NamesAreTheSettingsValues) {
  EXPECT_EQ(NarrationLevelNamed("off"), NarrationLevel::kOff);
  EXPECT_EQ(NarrationLevelNamed("brief"), NarrationLevel::kBrief);
  EXPECT_EQ(NarrationLevelNamed("full"), NarrationLevel::kFull);
  EXPECT_EQ(NarrationLevelNamed("Full"), std::nullopt);
  EXPECT_EQ(NarrationLevelNamed(""), std::nullopt);
}

}  // namespace
