/*
 * Cuts a text into fixed-width windows and steps between them, each call returning a new window
 * instead of keeping state.
 */
#include "platform/speech/braille_window.h"

#include <algorithm>

std::string BrailleCells(std::string_view text, const BrailleWindow& window) {
  // The start is clamped because substr throws when it lies past the end.
  std::string cells(text.substr(std::min(window.start, text.size()), window.width));
  cells.resize(window.width, ' ');
  return cells;
}

BrailleWindow PannedRight(std::string_view text, BrailleWindow window) {
  if (window.start + window.width < text.size()) window.start += window.width;
  return window;
}

BrailleWindow PannedLeft(BrailleWindow window) {
  window.start = window.start >= window.width ? window.start - window.width : 0;
  return window;
}
