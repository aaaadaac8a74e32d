// The item list: two columns of 16 slots over the right panel. An item that restores MP does so
// up to the ceiling and is not spent when MP is already full; a slot with nothing left shows the
// glitch burst instead.
#include "menu/item_list.h"

#include <cstdint>

#include "menu/announcements.h"
#include "menu/game_state.h"
#include "menu/list.h"
#include "menu/list_slots.h"
#include "widgets/colours.h"
#include "widgets/font.h"

namespace {

// Counts of 10 or more start one cell earlier, so that counts below 100 end in cell 10.
void DrawItem(const EntryRecord& item, SlotPlace slot) {
  DrawText(slot.x, slot.y, kTextColour, kShadowColour, FieldText(item.name));
  DrawText(slot.x, slot.y, kCountColour, kShadowColour,
           CountText(item.amount, item.amount >= 10 ? 8 : 9));
}

void RestoreMp(const EntryRecord& item) {
  const int restored = Game.current_mp + item.power;
  Game.current_mp = static_cast<std::int16_t>(restored > Game.max_mp ? Game.max_mp : restored);
}

// Returns whether the item was spent.
bool SpendItem(EntryRecord& item, SlotPlace slot) {
  --item.amount;
  BlankCountCells(slot);
  if (item.kind != kItemRestoresMp) return true;
  // With MP already full the item is given back rather than wasted.
  if (Game.current_mp == Game.max_mp) {
    ++item.amount;
    return false;
  }
  if (Game.current_mp < Game.max_mp) RestoreMp(item);
  return true;
}

Announcement UseItem(EntryRecord& item, SlotPlace slot) {
  if (item.amount <= 0) {
    ShowRefusedUse(slot, item);
    return ItemRefused(item);
  }
  const bool spent = SpendItem(item, slot);
  return ItemUsed(item, spent);
}

// One list window over everything above the description window.
constexpr WindowRows kItemWindows[] = {{0, kDescriptionTop - 1}};

constexpr ListSpec kItemList{
    .table = Game.items,
    .rows_per_column = 16,
    .windows = kItemWindows,
    .draw_entry = DrawItem,
    .use = UseItem,
    .draw_status = nullptr,
    .entry_words = ItemWords,
};

}  // namespace

const ListSpec& ItemListSpec() {
  return kItemList;
}

void RunItemList() {
  RunList(kItemList);
}
