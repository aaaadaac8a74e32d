// What the menus say, worded in one place from the game state: the entry the pointer lands on,
// where the player is when a screen opens, and what a use or a cast did. Short and plain, with
// commas between the parts and no full stop inside, so a speech server says each as one phrase.
#pragma once

#include <string_view>

#include "menu/game_state.h"
#include "platform/speech/narration.h"

// The main menu drawn afresh, the pointer on `label`: "Main menu, Items".
Announcement MainMenuShown(std::string_view label);
// The main menu's pointer moved onto `label`: "Magic".
Announcement MainMenuEntry(std::string_view label);

// "Item list"; "Magic list, MP 300 of 320".
Announcement ItemListOpened();
Announcement MagicListOpened();

// The pointer on an item: "Potion, 10", or "empty"; in full with its description.
Announcement ItemEntry(const EntryRecord& item);
// The pointer on a spell: "FireA, 20 MP, cannot be cast"; in full with its description and MP.
Announcement SpellEntry(const EntryRecord& spell);

// What using an item did, told after the use from the item as it is now and MP: "Potion used, 9
// left"; "Pearl used, 4 left, MP 320 of 320"; "Pearl kept, MP is full"; "cannot use, none left".
Announcement ItemUsed(const EntryRecord& item, bool spent);
Announcement ItemRefused(const EntryRecord& item);
// What a cast did: "CureB cast, MP 285 of 320"; refused, the reason a player can act on.
Announcement SpellCast(const EntryRecord& spell);
Announcement SpellRefused(const EntryRecord& spell);

// "MP 300 of 320".
std::string MpWords();
