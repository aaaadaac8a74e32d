// What the item list and the magic list share: the slot layout, the pointer's moves over the
// slots, the count text, the blanking of a slot's cells and the wait for a key.
#pragma once

#include <string>

#include "menu/game_state.h"

// Where the lists' windows stand; both slide open from this left edge.
inline constexpr int kListLeft = 103;
inline constexpr int kListRight = 319;
inline constexpr int kSlideStartRight = 109;
inline constexpr int kDescriptionTop = 180;
inline constexpr int kScreenBottom = 199;

// The top-left corner of a slot's first character cell.
struct SlotPlace {
  int x = 0;
  int y = 0;
};

// Table row i in a list of `rows_per_column`: column 1 at x 110, column 2 at x 220, 10 px a row.
SlotPlace SlotOfTableRow(int i, int rows_per_column);

// The pointer over a list: `row` 1..rows_per_column, `column` 1 or 2.
struct ListCursor {
  int row = 1;
  int column = 1;
};

// "8", "4", "2" and "6" move the cursor, wrapping round; any other key leaves it.
void MoveListCursor(ListCursor& cursor, const std::string& key, int rows_per_column);

// The table row under the cursor.
int TableRowAt(const ListCursor& cursor, int rows_per_column);

// Polls until a key arrives and returns its text.
std::string WaitForKey();

// `blanks` leading blanks, which draw nothing, then the amount's digits without a sign blank.
std::string CountText(int amount, int blanks);

// What every handled key shows: the description window with the description of `entry` (the
// entry under the cursor), then the pointer erased beside every slot of both columns and drawn
// beside the slot under the cursor.
void ShowSelection(const EntryRecord& entry, const ListCursor& cursor, int rows_per_column);

// Blanks cells 9 and 10 of a slot (its count), and cells 1 to 8 (its name).
void BlankCountCells(SlotPlace slot);
void BlankNameCells(SlotPlace slot);

// A use that cannot happen: the glitch burst over the slot, its name cells blanked, and the name
// drawn again in white.
void ShowRefusedUse(SlotPlace slot, const EntryRecord& entry);
