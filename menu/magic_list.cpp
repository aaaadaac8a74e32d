// The magic list: two columns of 14 spell slots, an MP window under them and the description
// window at the bottom. Casting spends the spell's cost from MP; attack spells and spells that
// cost more than is left show the glitch burst instead and spend nothing.
#include "menu/magic_list.h"

#include <cstdint>
#include <string>

#include "menu/announcements.h"
#include "menu/game_state.h"
#include "menu/list.h"
#include "menu/list_slots.h"
#include "platform/host/numbers/numbers.h"
#include "widgets/colours.h"
#include "widgets/font.h"
#include "widgets/frame.h"

namespace {

constexpr int kMpTop = 160;
constexpr int kMpBottom = kDescriptionTop - 1;
constexpr int kMpTextX = 109;
constexpr int kMpTextY = 165;
constexpr int kMpFieldWidth = 5;

void DrawMpWindow() {
  DrawFrame(kListLeft, kMpTop, kListRight, kMpBottom);
  const std::string line =
      "MP Remaining:" + RightJustify(NumberText(Game.current_mp), kMpFieldWidth) + "/" +
      RightJustify(NumberText(Game.max_mp), kMpFieldWidth);
  DrawText(kMpTextX, kMpTextY, kTextColour, kShadowColour, line);
}

// Costs below 100 end in cell 10, as item counts do.
int CostBlanks(int cost) {
  if (cost >= 100) return 7;
  return cost >= 10 ? 8 : 9;
}

void DrawSpell(const EntryRecord& spell, SlotPlace slot) {
  const int name_colour = spell.kind == kSpellAttacks ? kUnusableColour : kTextColour;
  DrawText(slot.x, slot.y, name_colour, kShadowColour, FieldText(spell.name));
  DrawText(slot.x, slot.y, kCountColour, kShadowColour,
           CountText(spell.amount, CostBlanks(spell.amount)));
}

// An empty slot costs nothing and so is cast like any other, but nothing happens: it is told as
// the refusal it is to the player.
Announcement CastSpell(EntryRecord& spell, SlotPlace slot) {
  if (Game.current_mp >= spell.amount && spell.kind != kSpellAttacks) {
    Game.current_mp = static_cast<std::int16_t>(Game.current_mp - spell.amount);
    BlankCountCells(slot);
    if (IsEmptySlot(spell) && spell.amount == 0) return SpellRefused(spell);
    return SpellCast(spell);
  }
  ShowRefusedUse(slot, spell);
  return SpellRefused(spell);
}

// The spell list, then the MP window between it and the description window.
constexpr WindowRows kMagicWindows[] = {{0, kMpTop - 1}, {kMpTop, kMpBottom}};

constexpr ListSpec kMagicList{
    .table = Game.spells,
    .rows_per_column = 14,
    .windows = kMagicWindows,
    .draw_entry = DrawSpell,
    .use = CastSpell,
    .draw_status = DrawMpWindow,
    .entry_words = SpellWords,
};

}  // namespace

void RunMagicList() {
  RunList(kMagicList);
}
