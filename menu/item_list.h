// The item list: the party's items in two columns of 16, and using them.
#pragma once

struct ListSpec;

// The item list as the list runner runs it; a benchmark draws its slots with DrawEntries.
const ListSpec& ItemListSpec();

// Runs the item list until "+" leaves it.
void RunItemList();
