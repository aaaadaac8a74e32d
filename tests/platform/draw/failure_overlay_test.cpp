// The failure report as the window draws it: rows broken at blanks to fit across the picture,
// on a black band at the foot, glyphs from the built-in font, the rest of the picture untouched.
#include "platform/draw/failure_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/built_in_font.h"
#include "platform/draw/surface.h"

namespace {

using Rows = std::vector<std::string>;

TEST(FailureOverlayTest, RowsBreakAtBlanksAndEndWithThePrompt) {
  struct Case {
    std::string report;
    bool prompt;
    Rows expected;
  };
  const Case cases[] = {
      {"File not found in module KELVAR   at address 1A07:0114",
       false,
       {"File not found in module KELVAR   at", "address 1A07:0114"}},
      {"Out of memory in module KELVAR   at address 2C11:0040",
       true,
       {"Out of memory in module KELVAR   at", "address 2C11:0040",
        "Hit any key to return to system"}},
      {"Short", false, {"Short"}},
      // A word longer than a row is cut where the row ends.
      {std::string(45, 'x'), false, {std::string(39, 'x'), std::string(6, 'x')}},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureOverlayRows(c.report, c.prompt), c.expected);
}

TEST(FailureOverlayTest, BandAtTheFootWithBuiltInGlyphs) {
  std::vector<std::uint8_t> pixels(kScreenWidth * kScreenHeight, 33);
  DrawFailureOverlay(pixels.data(), {"A", "BB"});
  const auto at = [&](int x, int y) { return pixels[y * kScreenWidth + x]; };
  // Two rows of 10 pixels and a margin of 4 above and below: the band starts at row 173.
  constexpr int kBandTop = 173;
  for (int x = 0; x < kScreenWidth; ++x) {
    EXPECT_EQ(at(x, kBandTop - 1), 33) << "above the band, x " << x;
    EXPECT_EQ(at(x, kScreenHeight - 1), 0) << "bottom row, x " << x;
  }
  // Each glyph pixel is white exactly where its built-in mask has ink, the rest of the band
  // black; the first row starts 4 pixels in from the band's corner.
  const auto expect_glyph = [&](char code, int left, int top) {
    const auto& columns = kBuiltInFontMasks[code - kBuiltInFirstCode];
    for (int column = 0; column < kBuiltInColumns; ++column)
      for (int row = 0; row < kBuiltInRows; ++row) {
        const bool ink = (columns[column] >> (15 - row)) & 1;
        EXPECT_EQ(at(left + column, top + row), ink ? 15 : 0)
            << code << " column " << column << " row " << row;
      }
  };
  expect_glyph('A', 4, kBandTop + 4);
  expect_glyph('B', 4, kBandTop + 14);
  expect_glyph('B', 12, kBandTop + 14);
}

}  // namespace
