// The item list: the party's items in two columns of 16, and using them.
#pragma once

// Runs the item list until "+" leaves it.
void RunItemList();
