// The main menu driven through the whole program: pointer moves with their jumps and wrap-round,
// entries that do nothing, the two ways to quit, and keys that must change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/game_state.h"
#include "tests/menu/menu_checks.h"
#include "tests/support/program_runner.h"
#include "widgets/font.h"
#include "widgets/frame.h"

namespace {

using menu_checks::PointerDrawnAt;
using menu_checks::SquareErasedAt;

constexpr int kPointerX = 87;
const int kMenuRows[] = {1, 2, 3, 4, 17, 18};

int PointerY(int row) {
  return 10 * row + 5;
}

// The pointer stands on `row` and every other of the 18 places is erased.
testing::AssertionResult MenuPointerOn(const Screen& screen, int row) {
  for (int place = 1; place <= 18; ++place) {
    const testing::AssertionResult ok = place == row
                                            ? PointerDrawnAt(screen, kPointerX, PointerY(place))
                                            : SquareErasedAt(screen, kPointerX, PointerY(place));
    if (!ok) return ok;
  }
  return testing::AssertionSuccess();
}

struct MoveCase {
  std::string keys;
  int row;
};

class MainMenuMoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MainMenuMoveTest, PointerEndsOnRow) {
  const ProgramRun run = RunProgramOnBytes(GetParam().keys);
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(MenuPointerOn(run.final_screen, GetParam().row));
  EXPECT_EQ(Game.quit_requested, 0);
}

INSTANTIATE_TEST_SUITE_P(Moves, MainMenuMoveTest,
                         testing::Values(MoveCase{"", 1}, MoveCase{"2", 2}, MoveCase{"22", 3},
                                         MoveCase{"222", 4},
                                         MoveCase{"2222", 17},   // BP down skips the gap to Save
                                         MoveCase{"22222", 18},  //
                                         MoveCase{"222222", 1},  // Quit down wraps to Items
                                         MoveCase{"8", 18},      // Items up wraps to Quit
                                         MoveCase{"88", 17},     //
                                         MoveCase{"888", 4},     // Save up skips the gap to BP
                                         MoveCase{"8888", 3},    //
                                         MoveCase{"28", 1},      //
                                         MoveCase{std::string("2x4 6\0H", 7), 2}
                                         // "4", "6" and other keys do nothing
                                         ));

TEST(MainMenuTest, FirstScreenShowsBothPanelsAndTheSixLabels) {
  const ProgramRun run = RunProgramOnBytes("");
  ASSERT_EQ(run.status, 0);
  const Screen reference = menu_checks::ReferenceScreen([] {
    DrawFrame(0, 0, 102, 199);
    DrawFrame(103, 0, 319, 199);
    const char* labels[] = {"Items", "Magic", "SP", "BP", "Save", "Quit"};
    for (int i = 0; i < 6; ++i) DrawText(10, 10 * kMenuRows[i], 15, 19, labels[i]);
  });
  // Everything but the pointer's square, which the reference leaves out.
  EXPECT_TRUE(menu_checks::RegionMatches(run.final_screen, reference, 0, 0, 84, 199));
  EXPECT_TRUE(menu_checks::RegionMatches(run.final_screen, reference, 90, 0, 319, 199));
  EXPECT_TRUE(MenuPointerOn(run.final_screen, 1));
}

TEST(MainMenuTest, SpBpAndSaveDoNothingAndTheNextPassStartsOnItems) {
  const ProgramRun fresh = RunProgramOnBytes("");
  const EntryTable items = Game.items;
  const EntryTable spells = Game.spells;
  for (const std::string keys : {"225", "2225", "22225"}) {
    SCOPED_TRACE(keys);
    const ProgramRun run = RunProgramOnBytes(keys);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(Game.quit_requested, 0);
    std::string where;
    EXPECT_TRUE(SameRegion(run.final_screen, fresh.final_screen, 0, 0, 319, 199, &where)) << where;
    EXPECT_EQ(Game.current_mp, 300);
    EXPECT_EQ(Game.max_mp, 320);
    for (int row = 0; row < kTableRows; ++row) {
      EXPECT_EQ(Game.items[row].amount, items[row].amount);
      EXPECT_EQ(Game.spells[row].amount, spells[row].amount);
    }
  }
}

TEST(MainMenuTest, PlusAndQuitEndTheProgramAtOnce) {
  for (const std::string keys : {"+", "85", "222225"}) {
    SCOPED_TRACE(keys);
    RunOptions options;
    options.capture_screens = true;
    // Keys after the quitting one must never be taken.
    const ProgramRun run = RunProgramOnBytes(keys + "5555", options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Game.quit_requested, 1);
    EXPECT_EQ(run.screens_at_keys.size(), keys.size());
    EXPECT_EQ(run.output, "");
  }
}

TEST(MainMenuTest, EndOfInputEndsNormallyWithoutQuitting) {
  const ProgramRun run = RunProgramOnBytes("22");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Game.quit_requested, 0);
  EXPECT_EQ(run.output, "");
}

// Redirected input hands over an arrow's two bytes one at a time; neither byte is a menu key.
TEST(MainMenuTest, ArrowBytesFromRedirectedInputChangeNothing) {
  const std::string arrows("\0H\0P\0K\0M", 8);
  const ProgramRun plain = RunProgramOnBytes("2");
  const ProgramRun with_arrows = RunProgramOnBytes("2" + arrows);
  std::string where;
  EXPECT_TRUE(SameRegion(with_arrows.final_screen, plain.final_screen, 0, 0, 319, 199, &where))
      << where;
}

// From the keyboard an arrow arrives as one two-character key, which matches no menu key.
TEST(MainMenuTest, ArrowKeysFromTheKeyboardChangeNothing) {
  RunOptions options;
  options.capture_screens = true;
  const std::string up("\0H", 2);
  const std::string down("\0P", 2);
  const ProgramRun run = RunProgramOnQueuedKeys({"2", up, down, up, "+"}, options);
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.screens_at_keys.size(), 5u);
  EXPECT_EQ(Game.quit_requested, 1);
  // Just before "+": still on Magic, where "2" put it.
  EXPECT_TRUE(MenuPointerOn(run.screens_at_keys[4], 2));
}

}  // namespace
