// The text cache of widgets/text.cpp: the pixels of recent texts, made from the converted glyphs.
#pragma once

// Empties the cache; the font's writers call it with every write of the font table.
void ClearTextCache();
