// The bevelled frame and the pointer on a freshly set surface: rings, interiors, the crossed
// corners of a narrow frame, the pointer's exact picture and its erase.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/display.h"
#include "platform/draw/surface.h"
#include "tests/support/headless_screen.h"
#include "tests/support/reference_pictures.h"
#include "widgets/frame.h"
#include "widgets/pointer.h"

namespace {

class FramePointerTest : public HeadlessScreenTest {
 protected:
  // How many pixels outside the rectangle are no longer 0.
  static int TouchedOutside(int x1, int y1, int x2, int y2) {
    int touched = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if ((x < x1 || x > x2 || y < y1 || y > y2) && PixelAt(x, y) != 0) ++touched;
    return touched;
  }
};

// The first frame of the lists' slide-open: seven pixels wide, so the inner rings cross.
TEST_F(FramePointerTest, NarrowFrameOfTheSlideOpen) {
  DrawFrame(103, 0, 109, 179);
  for (int x = 103; x <= 109; ++x) {
    EXPECT_EQ(PixelAt(x, 0), 38) << x;
    EXPECT_EQ(PixelAt(x, 179), 38) << x;
  }
  for (int y = 5; y <= 174; ++y) {
    EXPECT_EQ(PixelAt(103, y), 38) << y;
    EXPECT_EQ(PixelAt(109, y), 38) << y;
    for (int x = 104; x <= 108; ++x) EXPECT_EQ(PixelAt(x, y), 33) << x << ", " << y;
  }
  const std::uint8_t row4[] = {38, 37, 36, 35, 36, 37, 38};
  for (int x = 103; x <= 109; ++x) EXPECT_EQ(PixelAt(x, 4), row4[x - 103]) << x;
  EXPECT_EQ(TouchedOutside(103, 0, 109, 179), 0);
}

TEST_F(FramePointerTest, WideFrameHasFiveRingsAroundTheInterior) {
  DrawFrame(103, 180, 319, 199);
  for (int inset = 0; inset < 5; ++inset) {
    const int colour = 38 - inset;
    SCOPED_TRACE(inset);
    EXPECT_EQ(PixelAt(103 + inset, 190), colour);          // left
    EXPECT_EQ(PixelAt(319 - inset, 190), colour);          // right
    EXPECT_EQ(PixelAt(200, 180 + inset), colour);          // top
    EXPECT_EQ(PixelAt(200, 199 - inset), colour);          // bottom
    EXPECT_EQ(PixelAt(103 + inset, 180 + inset), colour);  // corner
  }
  for (int y = 185; y <= 194; ++y)
    for (int x = 108; x <= 314; ++x) ASSERT_EQ(PixelAt(x, y), 33) << x << ", " << y;
  EXPECT_EQ(TouchedOutside(103, 180, 319, 199), 0);
}

TEST_F(FramePointerTest, FrameInteriorCoversWhatWasInside) {
  FilledBox(Point{0, 0}, Point{319, 199}, 15);
  DrawFrame(10, 10, 60, 40);
  for (int y = 15; y <= 35; ++y)
    for (int x = 15; x <= 55; ++x) ASSERT_EQ(PixelAt(x, y), 33) << x << ", " << y;
  EXPECT_EQ(PixelAt(9, 9), 15);
  EXPECT_EQ(PixelAt(61, 41), 15);
}

// The 7 x 7 square around the pointer at (x, y): the 5 x 5 picture and an untouched ring.
void ExpectPointerPicture(int x, int y, std::uint8_t untouched) {
  for (int row = -3; row <= 3; ++row)
    for (int column = -3; column <= 3; ++column) {
      const bool in_picture = row >= -2 && row <= 2 && column >= -2 && column <= 2;
      const int want =
          in_picture ? PointerColour(kPointerPicture[row + 2][column + 2], untouched) : untouched;
      EXPECT_EQ(PixelAt(x + column, y + row), want) << "offset " << column << ", " << row;
    }
}

TEST_F(FramePointerTest, PointerPictureOnBlackAndOnTheBackground) {
  DrawPointer(50, 60, 1);
  ExpectPointerPicture(50, 60, 0);
  FilledBox(Point{200, 100}, Point{220, 120}, 33);
  DrawPointer(210, 110, 1);
  ExpectPointerPicture(210, 110, 33);
}

TEST_F(FramePointerTest, PointerDrawnTwiceIsTheSame) {
  FilledBox(Point{0, 0}, Point{319, 199}, 33);
  DrawPointer(87, 15, 1);
  DrawPointer(87, 15, 1);
  ExpectPointerPicture(87, 15, 33);
}

TEST_F(FramePointerTest, EraseFillsTheFiveByFiveSquareWhateverWasThere) {
  DrawPointer(30, 30, 1);
  DrawPointer(30, 30, 0);
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) EXPECT_EQ(PixelAt(30 + dx, 30 + dy), 33);
  EXPECT_EQ(TouchedOutside(28, 28, 32, 32), 0);

  FilledBox(Point{100, 100}, Point{110, 110}, 15);
  DrawPointer(105, 105, 0);  // no pointer here: the square is painted all the same
  for (int y = 100; y <= 110; ++y)
    for (int x = 100; x <= 110; ++x) {
      const bool in_square = x >= 103 && x <= 107 && y >= 103 && y <= 107;
      EXPECT_EQ(PixelAt(x, y), in_square ? 33 : 15) << x << ", " << y;
    }
}

TEST_F(FramePointerTest, EraseFlagIsAnyValueButOne) {
  DrawPointer(40, 40, 2);
  DrawPointer(60, 40, -1);
  EXPECT_EQ(PixelAt(40, 40), 33);
  EXPECT_EQ(PixelAt(58, 38), 33);
}

}  // namespace
