// The list screen that the item list and the magic list both are: windows that slide open over
// the right panel, two columns of slots, a pointer, the description of the entry under it, and a
// use of that entry. Each list is a ListSpec; RunList runs one until "+" leaves it.
#pragma once

#include <span>

#include "menu/announcements.h"
#include "menu/game_state.h"
#include "menu/list_slots.h"
#include "platform/speech/narration.h"

// The lists' windows span the right panel from this left edge to this right one; the description
// window is the last row of windows, from kDescriptionTop to the bottom of the screen.
inline constexpr int kListLeft = 103;
inline constexpr int kListRight = 319;
inline constexpr int kDescriptionTop = 180;

// The top and bottom edges of one window of the right panel.
struct WindowRows {
  int top = 0;
  int bottom = 0;
};

struct ListSpec {
  EntryTable& table;
  int rows_per_column;  // two columns of these show table rows 0 to 2 * rows_per_column - 1
  // The windows above the description window, top to bottom; they slide open in this order.
  std::span<const WindowRows> windows;
  void (*draw_entry)(const EntryRecord& entry, SlotPlace slot);
  // Called on "5" with the entry under the pointer, after the pointer has been drawn; gives what
  // the use did, in words.
  Announcement (*use)(EntryRecord& entry, SlotPlace slot);
  // A window of the list's own, drawn once the list is open and again after every key handled;
  // null for none.
  void (*draw_status)();
  // What is said of the entry under the pointer, at `place`: once the list is open, when the
  // pointer lands on it, and when the player asks for the whole screen.
  Announcement (*entry_words)(const EntryRecord& entry, const PointerPlace& place, WhyTold why);
};

// Draws every slot the list shows, as it does on every key.
void DrawEntries(const ListSpec& list);

// Runs the list until "+" leaves it, which draws one window over everything above the
// description window and so blanks the list.
void RunList(const ListSpec& list);
