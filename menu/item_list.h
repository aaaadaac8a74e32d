// The item list: the party's items in two columns of 16, and using them.
#pragma once

// Draws the list's 32 slots as the open list does on every key (a benchmark times this).
void DrawItemEntries();

// Runs the item list until "+" leaves it.
void RunItemList();
