// FitLetterbox, FitPicture and WidenChannel: where the picture lands in the window and its 8-bit
// colours.
#include "platform/present/letterbox.h"
#include "platform/draw/palette.h"

#include <gtest/gtest.h>

namespace {

struct Fit {
  int output_width;
  int output_height;
  LetterboxRect expected;
};

TEST(FitLetterboxTest, LargestCentredFourToThreeRectangle) {
  const Fit fits[] = {
      {1280, 1024, {0, 32, 1280, 960}},    // taller than 4:3: bars above and below
      {1920, 1080, {240, 0, 1440, 1080}},  // wider: bars left and right
      {1600, 1200, {0, 0, 1600, 1200}},    // exactly 5 x 6 output pixels per picture pixel
      {320, 240, {0, 0, 320, 240}},
      {1000, 700, {33, 0, 933, 700}},   // odd bar pixel goes right; 700 * 4 / 3 rounds down
      {641, 1001, {0, 260, 641, 480}},  // 641 * 3 / 4 rounds down
      {0, 0, {0, 0, 1, 1}},             // a window shrunk to nothing still gets a pixel
  };
  for (const Fit& fit : fits) {
    const LetterboxRect rect = FitLetterbox(fit.output_width, fit.output_height);
    SCOPED_TRACE(testing::Message() << fit.output_width << "x" << fit.output_height);
    EXPECT_EQ(rect.x, fit.expected.x);
    EXPECT_EQ(rect.y, fit.expected.y);
    EXPECT_EQ(rect.width, fit.expected.width);
    EXPECT_EQ(rect.height, fit.expected.height);
  }
}

struct ShapedFit {
  int output_width;
  int output_height;
  PictureAspect aspect;
  bool integer_scale;
  LetterboxRect expected;
};

TEST(FitPictureTest, SquarePixelsAndWholeMultiples) {
  constexpr auto k43 = PictureAspect::kFourThree;
  constexpr auto kSquare = PictureAspect::kSquare;
  const ShapedFit fits[] = {
      {1920, 1080, kSquare, false, {96, 0, 1728, 1080}},  // 16:10 fills the height
      {1280, 1024, kSquare, false, {0, 112, 1280, 800}},
      {1600, 1200, k43, true, {0, 0, 1600, 1200}},         // 5 across by 6 down
      {1920, 1080, k43, true, {320, 40, 1280, 1000}},      // 4 x 5, nearest to 5:6 that fits
      {800, 600, k43, true, {80, 100, 640, 400}},          // 3 down would need 3 across: 960
      {1920, 1080, kSquare, true, {160, 40, 1600, 1000}},  // 5 x 5
      {1000, 700, kSquare, true, {20, 50, 960, 600}},      // 3 x 3
      {300, 150, k43, true, {-10, -25, 320, 200}},         // too small for one whole multiple
  };
  for (const ShapedFit& fit : fits) {
    const LetterboxRect rect =
        FitPicture(fit.output_width, fit.output_height, fit.aspect, fit.integer_scale);
    SCOPED_TRACE(testing::Message() << fit.output_width << "x" << fit.output_height
                                    << (fit.aspect == kSquare ? " square" : " 4:3")
                                    << (fit.integer_scale ? " integer" : ""));
    EXPECT_EQ(rect.x, fit.expected.x);
    EXPECT_EQ(rect.y, fit.expected.y);
    EXPECT_EQ(rect.width, fit.expected.width);
    EXPECT_EQ(rect.height, fit.expected.height);
  }
}

TEST(WidenChannelTest, RepeatsTheTopBitsBelow) {
  EXPECT_EQ(WidenChannel(0), 0);
  EXPECT_EQ(WidenChannel(63), 255);
  EXPECT_EQ(WidenChannel(42), 170);
  EXPECT_EQ(WidenChannel(31), 125);
  EXPECT_EQ(WidenChannel(16), 65);
  EXPECT_EQ(WidenChannel(11), 44);
}

}  // namespace
