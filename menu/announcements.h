// What the menus say, worded in one place from the game state: the entry the pointer lands on and
// where it stands, where the player is when a screen opens, what a choice, a use or a cast did,
// and the whole screen when asked. Short and plain, with commas between the parts and no full
// stop inside, so a speech server says each as one phrase.
#pragma once

#include <string>
#include <string_view>

#include "menu/game_state.h"
#include "platform/speech/narration.h"

// Why an entry is told: the screen opened on it, the pointer moved onto it (along a column,
// wrapping round it, into the other column, or round into it), or the player asked for the
// whole screen.
enum class WhyTold : unsigned char {
  kOpened,
  kRowMove,
  kWrapToTop,
  kWrapToBottom,
  kColumnMove,
  kColumnWrap,
  kAsked,
};

// The main menu's entry `label` at `place` (its place among the entries, one column): drawn
// afresh "Main menu, Items"; moved onto "Magic"; wrapped "Quit, wrapped to the bottom"; in full
// with "2 of 6"; asked, with MP too.
Announcement MainMenuWords(std::string_view label, const PointerPlace& place, WhyTold why);
// A main-menu choice that changes nothing: "SP, nothing happened".
std::string NothingHappened(std::string_view label);
// Said as the program ends at the player's word: "Quit, goodbye".
Announcement Goodbye();

// The pointer on an item: "Potion, 10, row 2", or "empty, ..."; on opening with the list's name,
// "row 1 of 16, left column"; in full with that place and the description; asked, with MP too.
Announcement ItemWords(const EntryRecord& item, const PointerPlace& place, WhyTold why);
// The pointer on a spell: "FireA, 20 MP, cannot be cast, row 3"; the list opens with MP; in full
// with the place, the description and MP.
Announcement SpellWords(const EntryRecord& spell, const PointerPlace& place, WhyTold why);

// What using an item did, told after the use from the item as it is now and MP: "Potion used, 9
// left"; "Pearl used, 4 left, MP 320 of 320"; "Pearl kept, MP is full". A refusal says why, in the
// same form as a spell's: "cannot use, empty slot"; "cannot use Revive, none left".
Announcement ItemUsed(const EntryRecord& item, bool spent);
Announcement ItemRefused(const EntryRecord& item);
// What a cast did: "CureB cast, MP 285 of 320"; refused, the reason a player can act on: "cannot
// cast, empty slot"; "cannot cast FireA, not from the menu"; "cannot cast HealA, not enough MP,
// MP 0 of 320".
Announcement SpellCast(const EntryRecord& spell);
Announcement SpellRefused(const EntryRecord& spell);

// Whether a slot's name is all padding.
bool IsEmptySlot(const EntryRecord& entry);

// "MP 300 of 320".
std::string MpWords();
