// The main menu pass: both panels redrawn from scratch, the pointer moved over the six entries,
// and the chosen entry carried out. A list chosen here runs inside the same pass.
#include "menu/main_menu.h"

#include <iterator>
#include <string>
#include <string_view>

#include "menu/announcements.h"
#include "menu/game_state.h"
#include "menu/item_list.h"
#include "menu/magic_list.h"
#include "platform/draw/surface.h"
#include "platform/host/keys/keys.h"
#include "widgets/colours.h"
#include "widgets/font.h"
#include "widgets/frame.h"
#include "widgets/pointer.h"

namespace {

// The menu's rows; the gap from 5 to 16 lets Save and Quit stand at the bottom of the panel.
constexpr int kItemsRow = 1;
constexpr int kMagicRow = 2;
constexpr int kBpRow = 4;
constexpr int kSaveRow = 17;
constexpr int kQuitRow = 18;
constexpr int kLastPointerRow = 18;

void RequestQuit() {
  Announce(Goodbye());
  Game.quit_requested = 1;
}

// Each entry's row, label and what choosing it does: null for nothing, which ends the pass all the
// same.
struct MenuEntry {
  int row;
  std::string_view label;
  void (*choose)();
};

constexpr MenuEntry kEntries[] = {
    {kItemsRow, "Items", RunItemList},
    {kMagicRow, "Magic", RunMagicList},
    {3, "SP", nullptr},
    {kBpRow, "BP", nullptr},
    {kSaveRow, "Save", nullptr},
    {kQuitRow, "Quit", RequestQuit},
};

const MenuEntry& EntryAt(int row) {
  for (const MenuEntry& entry : kEntries)
    if (entry.row == row) return entry;
  return kEntries[0];  // every row the pointer can stand on has an entry
}

constexpr int kLabelX = 10;
constexpr int kPointerX = 87;

int RowTop(int row) {
  return 10 * row;
}

int PointerY(int row) {
  return RowTop(row) + 5;
}

// Recolours the frame rings of the last pass (and any text touching them) before the panels are
// redrawn; on the first pass it turns the whole black screen to the background colour.
void DrawScreen() {
  FloodFill(Point{0, 0}, kBackgroundColour, -1);
  DrawFrame(0, 0, 102, 199);
  DrawFrame(103, 0, 319, 199);
  for (const MenuEntry& entry : kEntries)
    DrawText(kLabelX, RowTop(entry.row), kTextColour, kShadowColour, entry.label);
}

// The entry's place among the six, for the words and a cue's pitch.
PointerPlace PlaceOf(int row) {
  int index = 1;
  while (kEntries[index - 1].row != row && index < static_cast<int>(std::size(kEntries))) ++index;
  return {index, static_cast<int>(std::size(kEntries)), 1, 1};
}

Announcement WordsAt(int row, WhyTold why) {
  return MainMenuWords(EntryAt(row).label, PlaceOf(row), why);
}

WhyTold WhyMoved(int before, int after, std::string_view key) {
  if (key == "8" && after > before) return WhyTold::kWrapToBottom;
  if (key == "2" && after < before) return WhyTold::kWrapToTop;
  return WhyTold::kRowMove;
}

void DrawMenuPointer(int row) {
  for (int place = 1; place <= kLastPointerRow; ++place)
    DrawPointer(kPointerX, PointerY(place), kErasePointer);
  DrawPointer(kPointerX, PointerY(row), kShowPointer);
}

}  // namespace

// The rules run in this order, each on the row as the rules before it left it.
int MainMenuRowAfterKey(int row, std::string_view key) {
  if (key == "8" && --row == 0) row = kQuitRow;
  if (row == kSaveRow - 1) row = kBpRow;
  if (key == "2" && ++row == kBpRow + 1) row = kSaveRow;
  if (row == kQuitRow + 1) row = kItemsRow;
  return row;
}

void RunMenuPass() {
  DrawScreen();
  int row = kItemsRow;
  Announce(WordsAt(row, WhyTold::kOpened));
  const ScopedWhereReader where([&row] { return WordsAt(row, WhyTold::kAsked).brief; });
  for (;;) {
    DrawMenuPointer(row);
    const std::string key = WaitForKey();
    const int before = row;
    row = MainMenuRowAfterKey(row, key);
    if (key == "5") break;
    if (key == "+") {
      RequestQuit();
      return;
    }
    if (row != before) Announce(WordsAt(row, WhyMoved(before, row, key)));
  }
  const MenuEntry& chosen = EntryAt(row);
  // The menu is drawn afresh at once, so what the choice did leads its words.
  if (chosen.choose == nullptr) LeadNextAnnouncement(NothingHappened(chosen.label));
  if (chosen.choose != nullptr) chosen.choose();
}
