// A list's slots: where table rows stand, the count text, and what a use draws on a slot (its
// count blanked, or the glitch burst of a use that cannot happen).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "menu/game_state.h"

// The top-left corner of a slot's first character cell.
struct SlotPlace {
  int x = 0;
  int y = 0;
};

// Table row i (from 0) in a list of `rows_per_column`: column 1 at x 110, column 2 at x 220, 10 px
// a row. Rows count up from 0 and a list has two columns, so the column is found by a subtraction
// or two rather than a division, on every slot of every redraw.
inline SlotPlace SlotOfTableRow(int i, int rows_per_column) {
  constexpr int kColumnWidth = 110;
  constexpr int kRowHeight = 10;
  int column = 0;
  int row = i;
  while (rows_per_column > 0 && row >= rows_per_column) {
    row -= rows_per_column;
    ++column;
  }
  return SlotPlace{kColumnWidth * column + kColumnWidth, kRowHeight * row + kRowHeight};
}

// `blanks` leading blanks, which draw nothing, then the amount's digits without a sign blank. The
// text is held in place, so the lists build one per slot on every redraw without allocating.
class CountText {
 public:
  // `blanks` is at most kMostBlanks (the slots use 7 to 9); a negative one is the failure "Illegal
  // function call", as for Blanks.
  CountText(int amount, int blanks);
  operator std::string_view() const { return std::string_view(cells_.data(), length_); }

  static constexpr int kMostBlanks = 16;

 private:
  std::array<char, kMostBlanks + 16> cells_;  // the blanks, then at most 11 characters of an int
  std::size_t length_ = 0;
};

// Blanks cells 9 and 10 of a slot, where its count stands.
void BlankCountCells(SlotPlace slot);

// A use that cannot happen: the glitch burst over the slot, its name cells blanked, and the name
// drawn again in white.
void ShowRefusedUse(SlotPlace slot, const EntryRecord& entry);

// Ten frames of eight random glyphs piled up in white over the slot at (x, y).
void GlitchEffect(int x, int y);
