// The magic list driven through the whole program: the opened list with its MP window, grey
// attack spells, the pointer over 14 rows, casting, refusing and the blanked cost cells.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menu/game_state.h"
#include "platform/draw/surface.h"
#include "platform/host/random/random.h"
#include "tests/menu/menu_checks.h"
#include "tests/support/program_runner.h"
#include "widgets/font.h"
#include "widgets/frame.h"

namespace {

using menu_checks::CursorCase;
using menu_checks::ExpectPointerOnlyAt;
using menu_checks::Keys;
using menu_checks::kUntouchedRandomState;
using menu_checks::RandomStateAfter;
using menu_checks::ReferenceScreen;
using menu_checks::RegionMatches;
using menu_checks::Repeat;

// Two rows fewer than the item list: the list's frame ends at y 159 rather than 179, which leaves
// 160 to 179 for the MP window. Column 2 therefore starts at index 14.
constexpr int kRows = 14;
// 2 moves down one entry on the main menu and 5 opens it. Leaving a list puts the menu back at its
// start, so the same two keys work again on re-entry.
const std::string kEnterMagic = "25";

int SlotX(int i) {
  return menu_checks::SlotX(i, kRows);
}
int SlotY(int i) {
  return menu_checks::SlotY(i, kRows);
}

// The line is passed as finished text, so the tests also fix its layout: each number is
// right-aligned in five cells, as in "  300" and "    0".
void DrawMpWindow(const std::string& line) {
  DrawFrame(103, 160, 319, 179);
  DrawText(109, 165, 15, 19, line);
}

TEST(MagicListTest, OpensWithCostsGreyAttackSpellsAndTheMpLine) {
  const ProgramRun run = RunProgramOnBytes(kEnterMagic);
  ASSERT_EQ(run.status, 0);
  const Screen reference = ReferenceScreen([] {
    DrawFrame(103, 0, 319, 159);
    const char* names[] = {"CureA", "HealA", "FireA", "CureB"};
    // Only the third name, FireA, is drawn in 7, the grey of an attack spell; its cost has the
    // same colour as the others.
    const int colours[] = {15, 15, 7, 15};
    const char* costs[] = {"         8", "        12", "        20", "        15"};
    for (int i = 0; i < 2 * kRows; ++i) {
      if (i < 4) DrawText(SlotX(i), SlotY(i), colours[i], 19, names[i]);
      DrawText(SlotX(i), SlotY(i), 14, 19, i < 4 ? costs[i] : "         0");
    }
    DrawMpWindow("MP Remaining:  300/  320");
    DrawFrame(103, 180, 319, 199);
  });
  EXPECT_TRUE(RegionMatches(run.final_screen, reference, 103, 0, 319, 199));
}

TEST(MagicListTest, AttackSpellNameIsGreyOnly) {
  // The refused cast plays the white burst over the name, which is then drawn again, so the final
  // screen shows whether the name came back grey.
  const ProgramRun run = RunProgramOnBytes(kEnterMagic + "225");  // FireA, refused
  int grey = 0;
  int white = 0;
  // The eight name cells of row 3, x 110 to 173, which the burst covers as well. The cost cells
  // start at 174 and stay out of the tally.
  for (int y = 30; y <= 38; ++y)
    for (int x = 110; x <= 173; ++x) {
      grey += run.final_screen.At(x, y) == 7;
      white += run.final_screen.At(x, y) == 15;
    }
  // Without this check an erased name would pass, as it has no white pixels either.
  EXPECT_GT(grey, 0);
  EXPECT_EQ(white, 0);
}

class MagicPointerTest : public testing::TestWithParam<CursorCase> {};

TEST_P(MagicPointerTest, PointerStandsBesideTheSlotAndNowhereElse) {
  const ProgramRun run = RunProgramOnBytes(kEnterMagic + GetParam().keys);
  ASSERT_EQ(run.status, 0);
  ExpectPointerOnlyAt(run.final_screen, kRows, GetParam().row, GetParam().column);
}

// Fourteen rows wrap like the item list's sixteen: thirteen 2s reach row 14 and one more returns
// to row 1. "682" goes to column 2, up to row 14 and down again to row 1.
INSTANTIATE_TEST_SUITE_P(Moves, MagicPointerTest,
                         testing::Values(CursorCase{"2", 2, 1}, CursorCase{"8", 14, 1},
                                         CursorCase{Repeat("2", 13), 14, 1},
                                         CursorCase{Repeat("2", 14), 1, 1}, CursorCase{"4", 1, 2},
                                         CursorCase{"66", 1, 1}, CursorCase{"682", 1, 2}));

struct CastCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits only.
  std::string name;
  std::string keys;  // after entering the list
  // MP after all the keys, from a start of 300.
  int mp;
  bool glitch;
  std::string mp_line;
};

class CastTest : public testing::TestWithParam<CastCase> {};

TEST_P(CastTest, SpendsMpOrRefuses) {
  const CastCase& c = GetParam();
  const ProgramRun run = RunProgramOnBytes(kEnterMagic + c.keys);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(Game.current_mp, c.mp);
  EXPECT_EQ(Game.max_mp, 320);
  // One burst's worth of draws or none at all: the casts before a refusal must not touch the
  // random state.
  EXPECT_EQ(RandomState(),
            c.glitch ? RandomStateAfter(menu_checks::kGlitchDraws) : kUntouchedRandomState);
  const Screen reference = ReferenceScreen([&] { DrawMpWindow(c.mp_line); });
  EXPECT_TRUE(RegionMatches(run.final_screen, reference, 103, 160, 319, 179));
}

// The limits are worked out from 300 MP. HealA costs 12, so 25 casts reach exactly 0 and the 26th
// is refused; CureA costs 8, so 37 casts leave 4 and the 38th is refused. FireA is refused
// although 300 would cover its 20. An empty slot costs 0 and counts as a successful cast, unlike
// an empty slot in the item list, which plays the burst.
INSTANTIATE_TEST_SUITE_P(
    Casts, CastTest,
    testing::Values(CastCase{"CureA", "5", 292, false, "MP Remaining:  292/  320"},
                    CastCase{"CureB", "2225", 285, false, "MP Remaining:  285/  320"},
                    CastCase{"FireAAlwaysRefused", "225", 300, true, "MP Remaining:  300/  320"},
                    CastCase{"HealAToExactlyZero", Keys({"2", Repeat("5", 25)}), 0, false,
                             "MP Remaining:    0/  320"},
                    CastCase{"HealATooLittleMp", Keys({"2", Repeat("5", 26)}), 0, true,
                             "MP Remaining:    0/  320"},
                    CastCase{"CureAToFour", Repeat("5", 37), 4, false, "MP Remaining:    4/  320"},
                    CastCase{"CureAAtFour", Repeat("5", 38), 4, true, "MP Remaining:    4/  320"},
                    CastCase{"EmptySlotIsFree", "22225", 300, false, "MP Remaining:  300/  320"},
                    CastCase{"EmptySlotInColumnTwo", "65", 300, false, "MP Remaining:  300/  320"}),
    [](const testing::TestParamInfo<CastCase>& info) { return info.param.name; });

// Whether the cost cells of a slot were ever all background once its cost had been drawn: the
// state a successful cast leaves until the list is drawn again, right after.
struct CostCellWatch {
  int x = 0;
  int y = 0;
  // Both flags stay set once set. This one keeps the plain background from before the cost is
  // first drawn from counting as blanked.
  bool cost_drawn = false;
  bool blanked = false;

  // Runs after every drawing operation and reads the surface as it is at that moment. The cells
  // are the ninth and tenth of the slot, x + 64 to x + 79, nine pixels high. One pixel of another
  // colour is enough to reject them, so a half-cleared cost does not count.
  void Look() {
    bool all_background = true;
    bool any_cost_ink = false;
    for (int py = y; py <= y + 8; ++py)
      for (int px = x + 64; px <= x + 79; ++px) {
        all_background &= PixelAt(px, py) == 33;
        any_cost_ink |= PixelAt(px, py) == 14;
      }
    if (any_cost_ink) cost_drawn = true;
    if (cost_drawn && all_background) blanked = true;
  }
};

struct BlankCase {
  std::string keys;
  // Index of the slot to watch, counted from 0; it has to be the slot the keys end on.
  int table_row;
  bool blanked;
};

// The final screen cannot show this, as the cost has been drawn again by then, so a watch looks on
// during the run. Empty slots can be watched too, since their 0 is drawn in the cost colour.
TEST(MagicListTest, ASuccessfulCastBlanksTheCostCellsAndARefusalDoesNot) {
  const BlankCase cases[] = {
      {"5", 0, true},                           // CureA
      {"22225", 4, true},                       // empty slot, cost 0
      {"65", 14, true},                         // empty slot in column 2
      {"225", 2, false},                        // FireA: the burst, no blanking
      {Keys({"2", Repeat("5", 26)}), 1, true},  // HealA: the 25 casts blank, the 26th glitches
      {"x", 0, false},                          // no cast at all
  };
  for (const BlankCase& c : cases) {
    SCOPED_TRACE(c.keys);
    // Shared with the callback: had the lambda captured a plain copy, the flags would be set in
    // that copy and the check below would see none. A new watch for each case keeps the flags from
    // carrying over.
    auto watch = std::make_shared<CostCellWatch>();
    watch->x = SlotX(c.table_row);
    watch->y = SlotY(c.table_row);
    RunOptions options;
    options.after_each_drawing = [watch] { watch->Look(); };
    const ProgramRun run = RunProgramOnBytes(kEnterMagic + c.keys, options);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(watch->blanked, c.blanked);
  }
}

TEST(MagicListTest, LeavingWithPlusEndsThePassOnAFreshMainMenu) {
  const ProgramRun fresh = RunProgramOnBytes("");
  RunOptions options;
  options.capture_screens = true;
  // Five keys in all, the last only there so that a screen is captured after the plus; entry 4 is
  // that main menu.
  const ProgramRun run = RunProgramOnBytes(kEnterMagic + "5+x", options);
  ASSERT_EQ(run.screens_at_keys.size(), 5u);
  std::string where;
  EXPECT_TRUE(SameRegion(run.screens_at_keys[4], fresh.final_screen, 0, 0, 319, 199, &where))
      << where;
  // 300 - 8 for CureA: going back to the menu does not restore MP.
  EXPECT_EQ(Game.current_mp, 292);
}

TEST(MagicListTest, MpSpentHereShowsOnReEntry) {
  // CureB takes 15 of the 300 MP, and the second visit must build its MP line from the 285 left.
  const ProgramRun run = RunProgramOnBytes(kEnterMagic + "2225+" + kEnterMagic);
  EXPECT_EQ(Game.current_mp, 285);
  const Screen reference = ReferenceScreen([] { DrawMpWindow("MP Remaining:  285/  320"); });
  EXPECT_TRUE(RegionMatches(run.final_screen, reference, 103, 160, 319, 179));
}

}  // namespace
