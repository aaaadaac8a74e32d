// The item list, and the list-slot helpers the magic list shares with it.
#pragma once

// Runs the item list until "+" leaves it.
void RunItemList();

// Ten frames of eight random glyphs piled up in white over the slot at (x, y).
void GlitchEffect(int x, int y);
