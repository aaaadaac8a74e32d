// FitLetterbox, FitPicture, the window sizes and WidenChannel: where the picture lands in the
// window, how large the window is made, and the picture's 8-bit colours.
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
  IntegerScale integer_scale;
  LetterboxRect expected;
};

TEST(FitPictureTest, SquarePixelsAndWholeMultiples) {
  constexpr auto k43 = PictureAspect::kFourThree;
  constexpr auto kSquare = PictureAspect::kSquare;
  constexpr auto kOff = IntegerScale::kOff;
  constexpr auto kRows = IntegerScale::kVertical;
  constexpr auto kBoth = IntegerScale::kBoth;
  const ShapedFit fits[] = {
      {1920, 1080, kSquare, kOff, {96, 0, 1728, 1080}},  // 16:10 fills the height
      {1280, 1024, kSquare, kOff, {0, 112, 1280, 800}},
      {1600, 1200, k43, kBoth, {0, 0, 1600, 1200}},         // 5 across by 6 down
      {1920, 1080, k43, kBoth, {320, 40, 1280, 1000}},      // 4 x 5, nearest to 5:6 that fits
      {800, 600, k43, kBoth, {80, 100, 640, 400}},          // 3 down would need 3 across: 960
      {1920, 1080, kSquare, kBoth, {160, 40, 1600, 1000}},  // 5 x 5
      {1000, 700, kSquare, kBoth, {20, 50, 960, 600}},      // 3 x 3
      {300, 150, k43, kBoth, {-10, -25, 320, 200}},         // too small for one whole multiple
      // Whole rows at the shape: the height a whole multiple of 200, the width 4:3 of it.
      {1600, 1200, k43, kRows, {0, 0, 1600, 1200}},         // 6 rows each
      {1920, 1080, k43, kRows, {293, 40, 1333, 1000}},      // 5, where both axes give 16:10 (4 x 5)
      {800, 600, k43, kRows, {0, 0, 800, 600}},             // 3, where both axes give 2 x 2
      {1280, 1024, k43, kRows, {106, 112, 1067, 800}},      // 5 would be 1333 wide: 4
      {640, 480, k43, kRows, {53, 40, 533, 400}},           // 533.3 rounds down
      {300, 150, k43, kRows, {16, -25, 267, 200}},          // too small for one: cut at the edges
      {1920, 1080, kSquare, kRows, {160, 40, 1600, 1000}},  // square: as both axes
  };
  for (const ShapedFit& fit : fits) {
    const LetterboxRect rect =
        FitPicture(fit.output_width, fit.output_height, fit.aspect, fit.integer_scale);
    SCOPED_TRACE(testing::Message() << fit.output_width << "x" << fit.output_height
                                    << (fit.aspect == kSquare ? " square" : " 4:3") << " integer "
                                    << static_cast<int>(fit.integer_scale));
    EXPECT_EQ(rect.x, fit.expected.x);
    EXPECT_EQ(rect.y, fit.expected.y);
    EXPECT_EQ(rect.width, fit.expected.width);
    EXPECT_EQ(rect.height, fit.expected.height);
  }
}

// The window sizes the options ask for hold their picture exactly, with no bars.
TEST(WindowSizeTest, TheWindowFitsItsPicture) {
  constexpr auto k43 = PictureAspect::kFourThree;
  constexpr auto kSquare = PictureAspect::kSquare;
  struct Case {
    int scale;  // 0: the largest within 1728 x 972, nine tenths of a 1920 x 1080 desktop
    PictureAspect aspect;
    IntegerScale integer_scale;
    int width;
    int height;
  };
  const Case cases[] = {
      {2, k43, IntegerScale::kOff, 640, 480},
      {1, kSquare, IntegerScale::kOff, 320, 200},  // N x 200 with square pixels
      {3, kSquare, IntegerScale::kVertical, 960, 600},
      {2, k43, IntegerScale::kVertical, 533, 400},    // not a 640 x 400 picture in 640 x 480
      {5, k43, IntegerScale::kVertical, 1600, 1200},  // 6 rows each fit 1600 x 1200
      {1, k43, IntegerScale::kVertical, 320, 240},    // never below the smallest window
      {3, k43, IntegerScale::kBoth, 960, 600},
      {0, k43, IntegerScale::kOff, 1280, 960},
      {0, kSquare, IntegerScale::kOff, 1280, 800},
      {0, k43, IntegerScale::kVertical, 1067, 800},
      {0, k43, IntegerScale::kBoth, 960, 800},  // 3 across, 4 down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "scale " << c.scale << " integer " << static_cast<int>(c.integer_scale)
                 << (c.aspect == kSquare ? " square" : " 4:3"));
    const WindowSize size = c.scale > 0 ? ScaledWindowSize(c.scale, c.aspect, c.integer_scale)
                                        : LargestWindowWithin(1728, 972, c.aspect, c.integer_scale);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    if (c.scale == 1 && c.integer_scale != IntegerScale::kOff) continue;  // held at the smallest
    const LetterboxRect picture = FitPicture(size.width, size.height, c.aspect, c.integer_scale);
    EXPECT_EQ(picture.width, size.width);
    EXPECT_EQ(picture.height, size.height);
  }
  // A --scale the desktop cannot hold is cut to the largest window it can.
  const struct {
    int scale;
    IntegerScale integer_scale;
    int width;
    int height;
  } cuts[] = {
      {16, IntegerScale::kOff, 1280, 960},       // 5120 x 3840 on a 1280 x 1024 desktop
      {3, IntegerScale::kOff, 960, 720},         // fits: as asked
      {16, IntegerScale::kVertical, 1067, 800},  // 4 rows each
      {4, IntegerScale::kVertical, 1067, 800},   // fits: as asked
  };
  for (const auto& cut : cuts) {
    const WindowSize size = ScaledWindowSizeWithin(cut.scale, 1280, 1024, k43, cut.integer_scale);
    EXPECT_EQ(size.width, cut.width) << cut.scale;
    EXPECT_EQ(size.height, cut.height) << cut.scale;
  }

  const WindowSize tiny = LargestWindowWithin(100, 100, k43, IntegerScale::kVertical);
  EXPECT_EQ(tiny.width, 320);
  EXPECT_EQ(tiny.height, 240);
  EXPECT_EQ(SmallestWindowSize(kSquare).height, 200);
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
