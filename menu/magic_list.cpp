// The magic list: two columns of 14 spell slots, an MP window under them and a description
// window at the bottom. Casting spends the spell's cost from MP; attack spells and spells that
// cost more than is left show the glitch burst instead and spend nothing.
#include "menu/magic_list.h"

#include "menu/game_state.h"
#include "menu/item_list.h"
#include "menu/list_slots.h"
#include "platform/numbers.h"
#include "widgets/colours.h"
#include "widgets/font.h"
#include "widgets/frame.h"

namespace {

constexpr int kRowsPerColumn = 14;
constexpr int kShownRows = 2 * kRowsPerColumn;
constexpr int kListBottom = 159;
constexpr int kMpTop = 160;
constexpr int kMpBottom = 179;
constexpr double kMpTextX = 109;
constexpr double kMpTextY = 165;
constexpr int kMpFieldWidth = 5;
constexpr int kAttack = 3;  // the spell kind that cannot be cast from the menu

void SlideOpen() {
  for (int right = kSlideStartRight; right <= kListRight; ++right) {
    DrawFrame(kListLeft, 0, right, kListBottom);
    DrawFrame(kListLeft, kMpTop, right, kMpBottom);
    DrawFrame(kListLeft, kDescriptionTop, right, kScreenBottom);
  }
}

void DrawMpWindow() {
  DrawFrame(kListLeft, kMpTop, kListRight, kMpBottom);
  const std::string line = "MP Remaining:" + RightJustify(NumberText(CurrentMp), kMpFieldWidth) +
                           "/" + RightJustify(NumberText(MaxMp), kMpFieldWidth);
  DrawText(kMpTextX, kMpTextY, kTextColour, kShadowColour, line);
}

// Costs below 100 end in cell 10, as item counts do.
int CostBlanks(int cost) {
  if (cost >= 100) return 7;
  return cost >= 10 ? 8 : 9;
}

void DrawSpells() {
  for (int i = 0; i < kShownRows; ++i) {
    const EntryRecord& spell = SpellTable[i];
    const SlotPlace slot = SlotOfTableRow(i, kRowsPerColumn);
    const int name_colour = spell.kind == kAttack ? kUnusableColour : kTextColour;
    DrawText(slot.x, slot.y, name_colour, kShadowColour, FieldText(spell.name));
    DrawText(slot.x, slot.y, kCountColour, kShadowColour,
             CountText(spell.amount, CostBlanks(spell.amount)));
  }
}

void CastSpell(const EntryRecord& spell, SlotPlace slot) {
  if (CurrentMp >= spell.amount && spell.kind != kAttack) {
    CurrentMp = static_cast<std::int16_t>(CurrentMp - spell.amount);
    BlankCountCells(slot);
    return;
  }
  ShowRefusedUse(slot, spell);
}

}  // namespace

void RunMagicList() {
  ListCursor cursor;
  SlideOpen();
  DrawMpWindow();
  for (;;) {
    DrawSpells();
    const std::string key = WaitForKey();
    MoveListCursor(cursor, key, kRowsPerColumn);
    const bool chosen = key == "5";
    if (key == "+") {
      // The item list's window: it covers both the spell list and the MP window.
      DrawFrame(kListLeft, 0, kListRight, kMpBottom);
      return;
    }
    const int row = TableRowAt(cursor, kRowsPerColumn);
    ShowSelection(SpellTable[row], cursor, kRowsPerColumn);
    if (chosen) CastSpell(SpellTable[row], SlotOfTableRow(row, kRowsPerColumn));
    DrawMpWindow();
  }
}

std::string RightJustify(std::string_view text, int width) {
  return Blanks(width - static_cast<int>(text.size())) + std::string(text);
}
