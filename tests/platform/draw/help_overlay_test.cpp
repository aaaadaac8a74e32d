// The help as the window and the page draw and say it: rows that fit across the picture for every
// kind of program, the controller's and the window's own rows only where they apply, the words the
// same rows, and a band across the middle that leaves the rest of the picture as it was.
#include "platform/draw/help_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/built_in_font.h"
#include "platform/draw/surface.h"

namespace {

bool HasRowStarting(const std::vector<std::string>& rows, const std::string& start) {
  for (const std::string& row : rows)
    if (row.starts_with(start)) return true;
  return false;
}

TEST(HelpOverlayTest, RowsFitAndShowWhatTheProgramHas) {
  constexpr std::size_t kColumnsAcross = (kScreenWidth - 8) / kBuiltInColumns;  // 39
  for (const bool window_keys : {false, true}) {
    for (const bool controller : {false, true}) {
      const HelpFor help{.window_keys = window_keys, .controller = controller};
      SCOPED_TRACE(std::string(window_keys ? "window" : "page") +
                   (controller ? " with a controller" : ""));
      const std::vector<std::string> rows = HelpRows(help);
      for (const std::string& row : rows) EXPECT_LE(row.size(), kColumnsAcross) << row;
      for (const char* always : {"8 2 4 6", "5 ", "+ ", "Alt+Enter", "F1 ", "F2 ", "F3 "})
        EXPECT_TRUE(HasRowStarting(rows, always)) << always;
      EXPECT_EQ(HasRowStarting(rows, "F11"), window_keys);
      EXPECT_EQ(HasRowStarting(rows, "F12"), window_keys);
      EXPECT_EQ(HasRowStarting(rows, "D-pad"), controller);
      EXPECT_EQ(rows.back(), "Any key closes this help");
      // Said as shown: each row's keys and meaning, the rows parted by commas, no full stop that
      // a speech server would split the text at.
      const std::string words = HelpWords(help);
      EXPECT_EQ(words.find(". "), std::string::npos) << words;
      std::size_t at = 0;
      for (const std::string& row : rows) {
        const std::size_t keys_end = row.find("  ");
        const std::string said =
            keys_end == std::string::npos
                ? row
                : row.substr(0, keys_end) + " " + row.substr(row.find_first_not_of(' ', keys_end));
        at = words.find(said, at);
        EXPECT_NE(at, std::string::npos) << "not said in order: " << said << " in " << words;
        if (at == std::string::npos) break;
      }
    }
  }
}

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
