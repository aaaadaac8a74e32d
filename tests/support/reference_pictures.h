// Pictures the tests hold the drawing against, written out here once rather than taken from the
// code under test.
#pragma once

// The pointer's 5 x 5 picture centred on its point: '#' outline, 'o' fill, '.' left as it was.
inline constexpr const char* kPointerPicture[5] = {"...##", ".##o#", "#ooo#", ".##o#", "...##"};
inline constexpr int kPointerOutline = 40;
inline constexpr int kPointerFill = 42;

// The colour a cell of the pointer's picture leaves, over `under`.
inline constexpr int PointerColour(char cell, int under) {
  return cell == '#' ? kPointerOutline : cell == 'o' ? kPointerFill : under;
}
