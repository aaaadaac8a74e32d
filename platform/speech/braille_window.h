// What part of an announcement a braille display of a given width shows: the text in windows of
// that many cells, from the first, which the display's own keys pan along.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct BrailleWindow {
  std::size_t start = 0;  // the first character shown
  std::size_t width = 40;
};

// The characters the window shows, blank-padded to its width.
std::string BrailleCells(std::string_view text, const BrailleWindow& window);
// The window one width on or back; it stays where it is at either end of the text.
BrailleWindow PannedRight(std::string_view text, BrailleWindow window);
BrailleWindow PannedLeft(BrailleWindow window);
