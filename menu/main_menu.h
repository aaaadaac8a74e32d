// One menu pass: the whole screen redrawn, the main menu's pointer loop and the choice carried out.
#pragma once

#include <string_view>

void RunMenuPass();

// The main menu's row after `key` from `row` (1 to 4, 17 or 18): "8" moves up and "2" down,
// skipping the gap between BP (4) and Save (17) and wrapping between Items (1) and Quit (18);
// any other key leaves the row.
int MainMenuRowAfterKey(int row, std::string_view key);
