// The slot layout and helpers shared by the item and magic lists.
#include "menu/list_slots.h"

#include "menu/item_list.h"

#include "platform/host.h"
#include "platform/numbers.h"
#include "widgets/colours.h"
#include "widgets/font.h"
#include "widgets/frame.h"
#include "widgets/pointer.h"

namespace {

constexpr int kColumnWidth = 110;
constexpr int kRowHeight = 10;
constexpr int kPointerColumnStep = 100;
constexpr int kPointerColumnOffset = 110;
constexpr int kPointerRowOffset = 5;  // level with the middle of the slot's text
constexpr int kColumns = 2;
constexpr char kSolidBlock = static_cast<char>(219);
constexpr double kDescriptionTextX = 109;
constexpr double kDescriptionTextY = 185;

// Blanks are transparent, so only the solid blocks paint in the background colour.
void DrawBlankingText(SlotPlace slot, const std::string& text) {
  DrawText(slot.x, slot.y, kBackgroundColour, kNoShadow, text);
}

void DrawDescription(const EntryRecord& entry) {
  DrawFrame(kListLeft, kDescriptionTop, kListRight, kScreenBottom);
  DrawText(kDescriptionTextX, kDescriptionTextY, kTextColour, kShadowColour,
           FieldText(entry.description));
}

void EraseListPointers(int rows_per_column) {
  for (int column = 1; column <= kColumns; ++column)
    for (int row = 1; row <= rows_per_column; ++row)
      DrawPointer(kPointerColumnStep * column + kPointerColumnOffset,
                  kRowHeight * row + kPointerRowOffset, 0);
}

void DrawListPointer(const ListCursor& cursor) {
  DrawPointer(kPointerColumnStep * cursor.column + kPointerColumnOffset,
              kRowHeight * cursor.row + kPointerRowOffset, 1);
}

}  // namespace

SlotPlace SlotOfTableRow(int i, int rows_per_column) {
  return SlotPlace{kColumnWidth * (i / rows_per_column) + kColumnWidth,
                   kRowHeight * (i % rows_per_column) + kRowHeight};
}

void MoveListCursor(ListCursor& cursor, const std::string& key, int rows_per_column) {
  if (key == "8" && --cursor.row == 0) cursor.row = rows_per_column;
  if (key == "4" && --cursor.column == 0) cursor.column = kColumns;
  if (key == "2" && ++cursor.row == rows_per_column + 1) cursor.row = 1;
  if (key == "6" && ++cursor.column == kColumns + 1) cursor.column = 1;
}

int TableRowAt(const ListCursor& cursor, int rows_per_column) {
  return (cursor.column - 1) * rows_per_column + (cursor.row - 1);
}

std::string WaitForKey() {
  for (;;) {
    std::string key = PollKey();
    if (!key.empty()) return key;
  }
}

std::string CountText(int amount, int blanks) {
  return Blanks(blanks) + LeftTrim(NumberText(amount));
}

void BlankCountCells(SlotPlace slot) {
  DrawBlankingText(slot, std::string(8, ' ') + std::string(2, kSolidBlock));
}

void BlankNameCells(SlotPlace slot) {
  DrawBlankingText(slot, std::string(kNameWidth, kSolidBlock));
}

void ShowSelection(const EntryRecord& entry, const ListCursor& cursor, int rows_per_column) {
  DrawDescription(entry);
  EraseListPointers(rows_per_column);
  DrawListPointer(cursor);
}

void ShowRefusedUse(SlotPlace slot, const EntryRecord& entry) {
  GlitchEffect(slot.x, slot.y);
  BlankNameCells(slot);
  DrawText(slot.x, slot.y, kTextColour, kShadowColour, FieldText(entry.name));
}
