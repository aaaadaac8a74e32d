// A braille display's window along an announcement: the cells padded to the display's width,
// panning a width at a time and stopping at either end.
#include "platform/speech/braille_window.h"

#include <gtest/gtest.h>

namespace {

TEST(BrailleWindowTest, PansAWidthAtATimeAndStopsAtTheEnds) {
  const std::string text = "Item list, Potion, 10, row 1 of 16";  // 34 characters
  BrailleWindow window{0, 12};
  EXPECT_EQ(BrailleCells(text, window), "Item list, P");
  EXPECT_EQ(PannedLeft(window).start, 0u);
  window = PannedRight(text, window);
  EXPECT_EQ(BrailleCells(text, window), "otion, 10, r");
  window = PannedRight(text, window);
  EXPECT_EQ(BrailleCells(text, window), "ow 1 of 16  ");
  EXPECT_EQ(PannedRight(text, window).start, window.start);  // the last window
  EXPECT_EQ(PannedLeft(window).start, 12u);
  EXPECT_EQ(BrailleCells("", BrailleWindow{0, 4}), "    ");
  EXPECT_EQ(PannedRight("", BrailleWindow{0, 4}).start, 0u);
}

}  // namespace
