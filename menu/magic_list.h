// The magic list: the party's spells with their MP costs in two columns of 14, the MP window and
// casting.
#pragma once

// Runs the magic list until "+" leaves it.
void RunMagicList();
