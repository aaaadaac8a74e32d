// The item list: two columns of 16 slots over the right panel, a description of the slot under
// the pointer, and using an item. A Pearl restores MP up to the ceiling and is not spent when MP
// is already full; a slot with nothing left shows the glitch burst instead.
#include "menu/item_list.h"

#include <cstdint>
#include <string>

#include "menu/game_state.h"
#include "menu/list_slots.h"
#include "platform/host.h"
#include "widgets/colours.h"
#include "widgets/font.h"
#include "widgets/frame.h"

namespace {

constexpr int kRowsPerColumn = 16;
constexpr int kShownRows = 2 * kRowsPerColumn;
constexpr int kListBottom = 179;
constexpr int kRestoresMp = 3;  // the item kind that acts on MP
constexpr int kGlitchFrames = 10;
constexpr int kGlitchFirstCode = 32;
constexpr int kGlitchCodeRange = 200;

void DrawListWindow(double right) {
  DrawFrame(kListLeft, 0, right, kListBottom);
}

void SlideOpen() {
  for (int right = kSlideStartRight; right <= kListRight; ++right) {
    DrawListWindow(right);
    DrawFrame(kListLeft, kDescriptionTop, right, kScreenBottom);
  }
}

// Counts of 10 or more start one cell earlier, so that counts below 100 end in cell 10.
void DrawItems() {
  for (int i = 0; i < kShownRows; ++i) {
    const EntryRecord& item = ItemTable[i];
    const SlotPlace slot = SlotOfTableRow(i, kRowsPerColumn);
    DrawText(slot.x, slot.y, kTextColour, kShadowColour, FieldText(item.name));
    DrawText(slot.x, slot.y, kCountColour, kShadowColour,
             CountText(item.amount, item.amount >= 10 ? 8 : 9));
  }
}

void RestoreMp(const EntryRecord& item) {
  const int restored = CurrentMp + item.power;
  CurrentMp = static_cast<std::int16_t>(restored > MaxMp ? MaxMp : restored);
}

void UseItem(EntryRecord& item, SlotPlace slot) {
  if (item.amount <= 0) {
    ShowRefusedUse(slot, item);
    return;
  }
  --item.amount;
  BlankCountCells(slot);
  if (item.kind != kRestoresMp) return;
  // With MP already full the item is given back rather than wasted.
  if (CurrentMp == MaxMp)
    ++item.amount;
  else if (CurrentMp < MaxMp)
    RestoreMp(item);
}

}  // namespace

void RunItemList() {
  ListCursor cursor;
  SlideOpen();
  for (;;) {
    DrawItems();
    const std::string key = WaitForKey();
    MoveListCursor(cursor, key, kRowsPerColumn);
    const bool chosen = key == "5";
    if (key == "+") {
      DrawListWindow(kListRight);
      return;
    }
    const int row = TableRowAt(cursor, kRowsPerColumn);
    ShowSelection(ItemTable[row], cursor, kRowsPerColumn);
    if (chosen) UseItem(ItemTable[row], SlotOfTableRow(row, kRowsPerColumn));
  }
}

// The state is 24 bits, so x * 200 / 2^24 is taken in whole numbers and is exact.
void GlitchEffect(int x, int y) {
  for (int frame = 0; frame < kGlitchFrames; ++frame) {
    std::string text(kNameWidth, ' ');
    for (char& glyph : text) {
      NextRandom();
      const std::uint64_t state = RandomState();
      glyph = static_cast<char>(kGlitchFirstCode + ((state * kGlitchCodeRange) >> 24));
    }
    DrawText(x, y, kTextColour, kNoShadow, text);
  }
}
