// The item list driven through the whole program: the opened list, the pointer over both
// columns, descriptions, using items, the Pearl's MP with its ceiling, and the glitch burst.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/game_state.h"
#include "menu/list_slots.h"
#include "platform/draw/surface.h"
#include "platform/host/host_reset.h"
#include "platform/host/random/random.h"
#include "tests/menu/menu_checks.h"
#include "tests/support/program_runner.h"
#include "tests/support/reference_random.h"
#include "widgets/font.h"
#include "widgets/frame.h"

namespace {

using menu_checks::CursorCase;
using menu_checks::ExpectPointerOnlyAt;
using menu_checks::kUntouchedRandomState;
using menu_checks::Padded;
using menu_checks::RandomStateAfter;
using menu_checks::ReferenceScreen;
using menu_checks::RegionMatches;
using menu_checks::Repeat;

// Two columns of 16 rows make 32 slots, and the index runs down column 1 before column 2: index 0
// is drawn at (110, 10), index 16 at (220, 10) and index 31 at (220, 160).
constexpr int kRows = 16;
// On the main menu as it stands at the start of a run, 5 opens the item list; keys appended to
// this one go to the list.
const std::string kEnterItems = "5";

int SlotX(int i) {
  return menu_checks::SlotX(i, kRows);
}
int SlotY(int i) {
  return menu_checks::SlotY(i, kRows);
}

// No key follows the one that opens the list, and the reference draws neither a pointer nor a
// description, so either of them inside the compared area fails the test.
TEST(ItemListTest, OpensWithEveryCountAndNoPointerOrDescription) {
  const ProgramRun run = RunProgramOnBytes(kEnterItems);
  ASSERT_EQ(run.status, 0);
  const Screen reference = ReferenceScreen([] {
    DrawFrame(103, 0, 319, 179);
    const char* names[] = {"Potion", "Revive", "Pearl"};
    const char* counts[] = {"        10", "         1", "         5"};
    for (int i = 0; i < 2 * kRows; ++i) {
      if (i < 3) DrawText(SlotX(i), SlotY(i), 15, 19, names[i]);
      // A count text is ten cells long and starts at the name's x, so its blanks push the last
      // digit into the tenth cell. Slots without an entry still show a 0, but no name.
      DrawText(SlotX(i), SlotY(i), 14, 19, i < 3 ? counts[i] : "         0");
    }
    DrawFrame(103, 180, 319, 199);
  });
  EXPECT_TRUE(RegionMatches(run.final_screen, reference, 103, 0, 319, 199));
}

// Rows and columns in a case count from 1, slot indexes from 0: row 4 of column 2 is index 16 + 3
// = 19.
class ItemPointerTest : public testing::TestWithParam<CursorCase> {};

TEST_P(ItemPointerTest, PointerStandsBesideTheSlotAndNowhereElse) {
  const ProgramRun run = RunProgramOnBytes(kEnterItems + GetParam().keys);
  ASSERT_EQ(run.status, 0);
  ExpectPointerOnlyAt(run.final_screen, kRows, GetParam().row, GetParam().column);
}

// Both directions wrap. 8 from row 1 goes to row 16, sixteen 2s come back to row 1, and 4 and 6
// both switch to the other of the two columns. In "6822" the pointer goes to column 2, up to row
// 16, then down through row 1 to row 2.
INSTANTIATE_TEST_SUITE_P(Moves, ItemPointerTest,
                         testing::Values(CursorCase{"2", 2, 1},  // the first key already moves
                                         CursorCase{"x", 1, 1}, CursorCase{"8", 16, 1},
                                         CursorCase{"88", 15, 1}, CursorCase{Repeat("2", 16), 1, 1},
                                         CursorCase{"4", 1, 2}, CursorCase{"6", 1, 2},
                                         CursorCase{"66", 1, 1}, CursorCase{"44", 1, 1},
                                         CursorCase{"6822", 2, 2}, CursorCase{"2226", 4, 2}));

// Rows beyond the starting data are set up for the run, so column 2 has entries to describe.
void AddColumnTwoItems() {
  // Indexes 16 and 31 are the two ends of column 2, reached with "6" and "68".
  Game.items[16].amount = 3;
  StoreText(Game.items[16].name, "Ether");
  StoreText(Game.items[16].description, "Top of the second column");
  Game.items[31].amount = 12;
  StoreText(Game.items[31].name, "Elixir");
  StoreText(Game.items[31].description, "Bottom of the second column");
}

// The keys are typed once the list is open. An empty description stands for a slot with no entry,
// whose window must show no text.
struct DescriptionCase {
  std::string keys;
  std::string description;
};

TEST(ItemListTest, DescriptionBelongsToTheSlotUnderThePointer) {
  const DescriptionCase cases[] = {
      {"x", "Cures 50 HP"},
      {"2", "Revives dead party members"},
      {"22", "Restores 30 MP"},
      {"222", ""},
      {"6", "Top of the second column"},
      {"68", "Bottom of the second column"},
      {"48", "Bottom of the second column"},
  };
  RunOptions options;
  options.before_start = AddColumnTwoItems;
  for (const DescriptionCase& c : cases) {
    SCOPED_TRACE(c.keys);
    const ProgramRun run = RunProgramOnBytes(kEnterItems + c.keys, options);
    ASSERT_EQ(run.status, 0);
    const Screen reference = ReferenceScreen([&] {
      DrawFrame(103, 180, 319, 199);
      // The whole window is compared, so text left from a slot passed on the way shows up: "222"
      // crosses Revive and Pearl and must end with nothing of their descriptions.
      DrawText(109, 185, 15, 19, Padded(c.description, 30));
      DrawText(220, 10, 15, 19, "Ether");
      DrawText(220, 10, 14, 19, "         3");
      DrawText(220, 160, 15, 19, "Elixir");
      DrawText(220, 160, 14, 19, "        12");
    });
    EXPECT_TRUE(RegionMatches(run.final_screen, reference, 103, 180, 319, 199));
    // The entries the descriptions belong to are the ones drawn in those slots.
    EXPECT_TRUE(RegionMatches(run.final_screen, reference, 220, 10, 300, 19));
    EXPECT_TRUE(RegionMatches(run.final_screen, reference, 220, 160, 300, 169));
  }
}

TEST(ItemListTest, TenPotionsCanBeUsedAndTheEleventhGlitches) {
  const std::string use_potion = "5";
  RunProgramOnBytes(kEnterItems + Repeat(use_potion, 10));
  // Game and the random state hold what the latest run left, so these checks have to come before
  // the next run.
  EXPECT_EQ(Game.items[0].amount, 0);
  EXPECT_EQ(Game.current_mp, 300);
  EXPECT_EQ(RandomState(), kUntouchedRandomState);

  // Each run starts over with 10 Potions, so of these eleven uses ten succeed and one is refused.
  // If the count carried over from the run above, all eleven would be refused.
  const ProgramRun run = RunProgramOnBytes(kEnterItems + Repeat(use_potion, 11));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Game.items[0].amount, 0);
  // The burst is gone from the final screen, but it leaves the random state moved on. Comparing
  // with the draws of a single burst proves that exactly one was played.
  EXPECT_EQ(RandomState(), RandomStateAfter(menu_checks::kGlitchDraws));
  // The burst is cleared off the name, which is drawn again, and the count still reads 0.
  const Screen reference = ReferenceScreen([] {
    DrawText(110, 10, 15, 19, "Potion");
    DrawText(110, 10, 14, 19, "         0");
  });
  EXPECT_TRUE(RegionMatches(run.final_screen, reference, 110, 10, 190, 19));
}

TEST(ItemListTest, UsingAPotionBlanksTheOldCountBeforeTheNewOneIsDrawn) {
  const ProgramRun run = RunProgramOnBytes(kEnterItems + "5");
  EXPECT_EQ(Game.items[0].amount, 9);
  // "10" becomes "9": the "1" in cell 9 must be gone, not left beside the new digit.
  const Screen reference = ReferenceScreen([] { DrawText(110, 10, 14, 19, "         9"); });
  // The last two cells of the count: 110 + 8 * 8 = 174 up to 189, at 8 pixels a cell.
  EXPECT_TRUE(RegionMatches(run.final_screen, reference, 174, 10, 189, 18));
}

TEST(ItemListTest, PearlRestoresMpUpToTheCeilingAndIsKeptWhenMpIsFull) {
  const std::string to_pearl = "22";
  RunProgramOnBytes(kEnterItems + to_pearl + "5");
  EXPECT_EQ(Game.current_mp, 320);  // 300 + 30, capped
  EXPECT_EQ(Game.items[2].amount, 4);

  // Starting again from 300 MP and 5 Pearls, the first use fills MP to 320 and leaves 4 Pearls.
  // The second finds MP full, so the count must not drop to 3.
  RunProgramOnBytes(kEnterItems + to_pearl + "55");
  EXPECT_EQ(Game.current_mp, 320);
  EXPECT_EQ(Game.items[2].amount, 4);
}

TEST(ItemListTest, ReviveIsSpentWithoutTouchingMp) {
  RunProgramOnBytes(kEnterItems + "25");
  EXPECT_EQ(Game.items[1].amount, 0);
  EXPECT_EQ(Game.current_mp, 300);
  // There is one Revive to begin with, so the second 5 finds the count at 0 and plays the burst.
  RunProgramOnBytes(kEnterItems + "255");
  EXPECT_EQ(Game.items[1].amount, 0);
  EXPECT_EQ(RandomState(), RandomStateAfter(menu_checks::kGlitchDraws));
}

TEST(ItemListTest, UsingAnEmptySlotGlitchesAndLeavesItBlankWithCountZero) {
  const ProgramRun run = RunProgramOnBytes(kEnterItems + "6225");  // table row 18
  // A refused use must leave the count at 0, not take it to -1.
  EXPECT_EQ(Game.items[18].amount, 0);
  EXPECT_EQ(RandomState(), RandomStateAfter(menu_checks::kGlitchDraws));
  const Screen reference = ReferenceScreen([] { DrawText(220, 30, 14, 19, "         0"); });
  EXPECT_TRUE(RegionMatches(run.final_screen, reference, 220, 30, 300, 39));
}

TEST(ItemListTest, LeavingWithPlusEndsThePassOnAFreshMainMenu) {
  const ProgramRun fresh = RunProgramOnBytes("");
  RunOptions options;
  options.capture_screens = true;
  // The x is there to give a fourth key, so that a screen is captured after the plus has closed
  // the list; entry 3 is that screen. The size check guards the index.
  const ProgramRun run = RunProgramOnBytes(kEnterItems + "2+x", options);
  ASSERT_EQ(run.screens_at_keys.size(), 4u);
  std::string where;
  EXPECT_TRUE(SameRegion(run.screens_at_keys[3], fresh.final_screen, 0, 0, 319, 199, &where))
      << where;
  // Plus inside the list goes back to the main menu only; it must not ask the program to quit.
  EXPECT_EQ(Game.quit_requested, 0);
}

TEST(ItemListTest, CountsAndMpSurviveLeavingAndReEntering) {
  // CureA three times (300 -> 276), leave; then a Potion and a Pearl, leave, and look again.
  const ProgramRun run = RunProgramOnBytes(
      "25555+"
      "55"
      "225+"
      "5");
  // 300 - 3 * 8 = 276 after the casts, then 30 from the Pearl; the Potion leaves MP alone.
  EXPECT_EQ(Game.current_mp, 306);
  EXPECT_EQ(Game.items[0].amount, 9);
  EXPECT_EQ(Game.items[2].amount, 4);
  const Screen reference = ReferenceScreen([] {
    DrawText(110, 10, 15, 19, "Potion");
    DrawText(110, 10, 14, 19, "         9");
    DrawText(110, 20, 15, 19, "Revive");
    DrawText(110, 20, 14, 19, "         1");
    DrawText(110, 30, 15, 19, "Pearl");
    DrawText(110, 30, 14, 19, "         4");
  });
  EXPECT_TRUE(RegionMatches(run.final_screen, reference, 110, 10, 190, 39));
}

// The burst, drawn on its own from the start of the random sequence.
TEST(GlitchEffectTest, DrawsTenFramesOfTheNextRandomCodesInWhite) {
  RunProgramOnBytes("");  // loads the font
  std::vector<std::string> frames(10, std::string(8, ' '));
  std::uint32_t state = kFirstRandomState;
  for (std::string& frame : frames)
    for (char& code : frame) {
      // The state moves on before a code is taken from it, so the first code comes from the second
      // state. Ten frames of eight codes use 80 draws.
      state = NextRandomState(state);
      code = static_cast<char>(GlitchCode(state));
    }
  // Codes above 127 may be negative as plain char, so they are compared as unsigned char. The
  // literal values check the reference generator itself before the drawing is judged by it.
  const std::vector<unsigned char> first_codes(frames[0].begin(), frames[0].end());
  ASSERT_EQ(first_codes, (std::vector<unsigned char>{173, 138, 147, 89, 92, 186, 34, 184}));

  const Screen reference = ReferenceScreen([&] {
    // Background -1 lets the glyphs of earlier frames show between the new ones, so the reference
    // needs all ten frames in order, not just the last.
    for (const std::string& frame : frames) DrawText(150, 50, 15, -1, frame);
  });
  // The expected codes and the final state both count from the start of the random sequence, so
  // the reset must come right before the burst.
  ResetHost();
  const Screen drawn = ReferenceScreen([] { GlitchEffect(150, 50); });
  std::string where;
  EXPECT_TRUE(SameRegion(drawn, reference, 0, 0, 319, 199, &where)) << where;
  EXPECT_EQ(RandomState(), RandomStateAfter(menu_checks::kGlitchDraws));
}

}  // namespace
