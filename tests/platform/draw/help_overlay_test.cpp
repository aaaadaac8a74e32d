// The help as the window and the page draw it: a band across the middle that leaves the rest of the
// picture as it was.
#include "platform/draw/help_overlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/built_in_font.h"
#include "platform/draw/surface.h"

namespace {

TEST(HelpOverlayTest, BandAcrossTheMiddle) {
  std::vector<std::uint8_t> pixels(kScreenWidth * kScreenHeight, 33);
  DrawHelpOverlay(pixels.data(), {"A", "B"});
  const auto at = [&](int x, int y) { return pixels[y * kScreenWidth + x]; };
  // Two rows of 10 pixels and margins of 4 make a band 27 tall, centred: rows 86 to 112.
  constexpr int kBandTop = 86;
  constexpr int kBandBottom = 112;
  for (int x = 0; x < kScreenWidth; ++x) {
    EXPECT_EQ(at(x, kBandTop - 1), 33) << "above the band, x " << x;
    EXPECT_EQ(at(x, kBandBottom + 1), 33) << "below the band, x " << x;
    EXPECT_EQ(at(x, kBandBottom), 0) << "the band's last row, x " << x;
  }
  const auto& a = kBuiltInFontMasks['A' - kBuiltInFirstCode];
  for (int column = 0; column < kBuiltInColumns; ++column)
    for (int row = 0; row < kBuiltInRows; ++row)
      EXPECT_EQ(at(4 + column, kBandTop + 4 + row), ((a[column] >> (15 - row)) & 1) ? 15 : 0);
}

}  // namespace
