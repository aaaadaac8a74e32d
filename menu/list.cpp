// The list runner. Every key but "+" redraws the description and the pointer before a use
// happens, and the entries are drawn again before the next key, over whatever the use left.
#include "menu/list.h"

#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/host/keys/keys.h"
#include "widgets/colours.h"
#include "widgets/font.h"
#include "widgets/frame.h"
#include "widgets/pointer.h"

namespace {

constexpr int kSlideStartRight = 109;
constexpr int kScreenBottom = 199;
constexpr int kColumns = 2;
constexpr int kPointerRowStep = 10;
constexpr int kPointerColumnStep = 100;
constexpr int kPointerColumnOffset = 110;
constexpr int kPointerRowOffset = 5;  // level with the middle of the slot's text
constexpr int kDescriptionTextX = 109;
constexpr int kDescriptionTextY = 185;

// The pointer over a list: `row` 1..rows_per_column, `column` 1 or 2.
struct ListCursor {
  int row = 1;
  int column = 1;
};

// "8", "4", "2" and "6" move the cursor, wrapping round; any other key leaves it.
void MoveListCursor(ListCursor& cursor, const std::string& key, int rows_per_column) {
  if (key == "8" && --cursor.row == 0) cursor.row = rows_per_column;
  if (key == "4" && --cursor.column == 0) cursor.column = kColumns;
  if (key == "2" && ++cursor.row == rows_per_column + 1) cursor.row = 1;
  if (key == "6" && ++cursor.column == kColumns + 1) cursor.column = 1;
}

int TableRowAt(const ListCursor& cursor, int rows_per_column) {
  return (cursor.column - 1) * rows_per_column + (cursor.row - 1);
}

// Each frame widens every window by one pixel, the list's own windows first.
void SlideOpen(const ListSpec& list) {
  constexpr int kSteps = kListRight - kSlideStartRight + 1;
  for (int right = kSlideStartRight; right <= kListRight; ++right) {
    for (const WindowRows& window : list.windows)
      DrawFrame(kListLeft, window.top, right, window.bottom);
    DrawFrame(kListLeft, kDescriptionTop, right, kScreenBottom);
    AnimationStepDrawn(Animation::kSlideOpen, right - kSlideStartRight + 1, kSteps);
  }
}

void DrawStatus(const ListSpec& list) {
  if (list.draw_status != nullptr) list.draw_status();
}

void DrawDescription(const EntryRecord& entry) {
  DrawFrame(kListLeft, kDescriptionTop, kListRight, kScreenBottom);
  DrawText(kDescriptionTextX, kDescriptionTextY, kTextColour, kShadowColour,
           FieldText(entry.description));
}

int PointerX(int column) {
  return kPointerColumnStep * column + kPointerColumnOffset;
}

int PointerY(int row) {
  return kPointerRowStep * row + kPointerRowOffset;
}

// The pointer is erased beside every slot of both columns, then drawn beside the chosen one.
void DrawListPointer(const ListCursor& cursor, int rows_per_column) {
  for (int column = 1; column <= kColumns; ++column)
    for (int row = 1; row <= rows_per_column; ++row)
      DrawPointer(PointerX(column), PointerY(row), kErasePointer);
  DrawPointer(PointerX(cursor.column), PointerY(cursor.row), kShowPointer);
}

bool MovesCursor(const std::string& key) {
  return key == "8" || key == "2" || key == "4" || key == "6";
}

PointerPlace PlaceOf(const ListCursor& cursor, int rows_per_column) {
  return {cursor.row, rows_per_column, cursor.column, kColumns};
}

// How a move key took the pointer from `before` to `after`.
WhyTold WhyMoved(const ListCursor& before, const ListCursor& after, const std::string& key) {
  if (key == "8") return after.row > before.row ? WhyTold::kWrapToBottom : WhyTold::kRowMove;
  if (key == "2") return after.row < before.row ? WhyTold::kWrapToTop : WhyTold::kRowMove;
  if (key == "4") return after.column > before.column ? WhyTold::kColumnWrap : WhyTold::kColumnMove;
  return after.column < before.column ? WhyTold::kColumnWrap : WhyTold::kColumnMove;
}

}  // namespace

void DrawEntries(const ListSpec& list) {
  for (int i = 0; i < kColumns * list.rows_per_column; ++i)
    list.draw_entry(list.table[i], SlotOfTableRow(i, list.rows_per_column));
}

// The list opens with its pointer on the first slot, though the pointer shows only from the first
// key: "5" uses that slot, so the opening names it.
void RunList(const ListSpec& list) {
  const int rows = list.rows_per_column;
  ListCursor cursor;
  SlideOpen(list);
  DrawStatus(list);
  const auto entry_under_pointer = [&list, &cursor, rows]() -> EntryRecord& {
    return list.table[TableRowAt(cursor, rows)];
  };
  Announce(list.entry_words(entry_under_pointer(), PlaceOf(cursor, rows), WhyTold::kOpened));
  const ScopedWhereReader where([&] {
    return list.entry_words(entry_under_pointer(), PlaceOf(cursor, rows), WhyTold::kAsked).brief;
  });
  for (;;) {
    DrawEntries(list);
    const std::string key = WaitForKey();
    if (key == "+") {
      DrawFrame(kListLeft, 0, kListRight, kDescriptionTop - 1);
      return;
    }
    const ListCursor before = cursor;
    MoveListCursor(cursor, key, rows);
    const int row = TableRowAt(cursor, rows);
    EntryRecord& entry = list.table[row];
    DrawDescription(entry);
    DrawListPointer(cursor, rows);
    std::optional<Announcement> said;
    if (key == "5") {
      said = list.use(entry, SlotOfTableRow(row, rows));
      said->place = PlaceOf(cursor, rows);
    }
    DrawStatus(list);
    if (MovesCursor(key))
      said = list.entry_words(entry, PlaceOf(cursor, rows), WhyMoved(before, cursor, key));
    if (said) Announce(*said);
  }
}
