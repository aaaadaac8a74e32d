// Checks shared by the menu tests: the pointer's picture, erased squares, reference drawings
// and the random sequence the glitch burst draws from.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/draw/surface.h"
#include "tests/support/program_runner.h"
#include "tests/support/reference_pictures.h"
#include "tests/support/reference_random.h"

namespace menu_checks {

inline constexpr std::uint8_t kBackground = 33;

// The pointer centred on (x, y) over the background: '#' outline 40, 'o' fill 42, '.' untouched.
using ::kPointerPicture;

inline std::uint8_t PointerPixel(char cell) {
  return cell == '#' ? 40 : cell == 'o' ? 42 : kBackground;
}

inline testing::AssertionResult PointerDrawnAt(const Screen& screen, int x, int y) {
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column) {
      const int px = x - 2 + column;
      const int py = y - 2 + row;
      const std::uint8_t want = PointerPixel(kPointerPicture[row][column]);
      if (screen.At(px, py) != want)
        return testing::AssertionFailure()
               << "pointer at (" << x << ", " << y << "): pixel (" << px << ", " << py << ") is "
               << int(screen.At(px, py)) << ", not " << int(want);
    }
  return testing::AssertionSuccess();
}

inline testing::AssertionResult SquareErasedAt(const Screen& screen, int x, int y) {
  for (int py = y - 2; py <= y + 2; ++py)
    for (int px = x - 2; px <= x + 2; ++px)
      if (screen.At(px, py) != kBackground)
        return testing::AssertionFailure() << "square at (" << x << ", " << y << "): pixel (" << px
                                           << ", " << py << ") is " << int(screen.At(px, py));
  return testing::AssertionSuccess();
}

// The random state before any draw: a run that shows no glitch burst leaves it here.
inline constexpr std::uint32_t kUntouchedRandomState = kFirstRandomState;

// The top-left corner of table row i's slot in a list of `rows` rows a column, written out from
// the layout rather than taken from the code under test.
inline int SlotX(int i, int rows) {
  return 110 * (i / rows) + 110;
}
inline int SlotY(int i, int rows) {
  return 10 * (i % rows) + 10;
}

inline std::string Repeat(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

// Runs of keys typed one after another. Not "2" + Repeat(...): a literal joined to a temporary
// string makes GCC 12 at -O3 warn of an overlap inside libstdc++'s insert (GCC bug 105329).
inline std::string Keys(std::initializer_list<std::string_view> runs) {
  std::string all;
  for (std::string_view run : runs) all += run;
  return all;
}

// A list cursor the tests expect, and the check that the pointer stands beside that slot only.
struct CursorCase {
  std::string keys;
  int row;
  int column;
};

inline void ExpectPointerOnlyAt(const Screen& screen, int rows, int row, int column) {
  for (int c = 1; c <= 2; ++c)
    for (int r = 1; r <= rows; ++r) {
      const int x = 100 * c + 110;
      const int y = 10 * r + 5;
      if (r == row && c == column)
        EXPECT_TRUE(PointerDrawnAt(screen, x, y));
      else
        EXPECT_TRUE(SquareErasedAt(screen, x, y));
    }
}

// A screen of the background colour with `draw` done on it, using the font the last run loaded.
inline Screen ReferenceScreen(const std::function<void()>& draw) {
  ResetSurface();
  UseDisplayBackend(&kHeadlessBackend);
  ModeSet();
  FilledBox(Point{0, 0}, Point{kScreenWidth - 1, kScreenHeight - 1}, kBackground);
  draw();
  return CaptureScreen();
}

inline testing::AssertionResult RegionMatches(const Screen& actual, const Screen& reference, int x1,
                                              int y1, int x2, int y2) {
  std::string where;
  if (SameRegion(actual, reference, x1, y1, x2, y2, &where)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "region (" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2
                                     << ") differs at " << where << " (actual vs reference)";
}

// The random state after `draws` numbers from the start of a run, computed on its own.
using ::RandomStateAfter;

// A glitch burst takes ten frames of eight characters, one random number each.
inline constexpr int kGlitchDraws = 80;

// A text padded with blanks to `width`, as the tables store their fields.
inline std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace menu_checks
