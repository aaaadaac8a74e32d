// The default palette entry by entry, and when the surface carries it.
#include <gtest/gtest.h>

#include <array>

#include "platform/draw/surface.h"
#include "tests/platform/draw/surface_test_support.h"

namespace {

using surface_test::SurfaceTest;

// Compares the default palette with tables written out by hand, and the surface's current palette
// with that default after the mode is set and with black after a reset. The checks overlap on
// purpose of coverage: 16 fixed colours, 16 greys, nine blocks of 24 hues and a black tail
// together span entries 0 to 255. Each goes through ExpectEntry, with the expected colour held as
// an index and three channel values.
struct Entry {
  int index;
  int r, g, b;
};

// Checks the channels separately without stopping, so one wrong entry reports each channel that
// differs, along with its index.
void ExpectEntry(const Palette& palette, const Entry& want) {
  const Rgb6 got = palette.at(want.index);
  EXPECT_EQ(got.r, want.r) << "red of " << want.index;
  EXPECT_EQ(got.g, want.g) << "green of " << want.index;
  EXPECT_EQ(got.b, want.b) << "blue of " << want.index;
}

TEST(DefaultPaletteTest, EntriesTheMenusDrawWith) {
  const Entry used[] = {{7, 42, 42, 42}, {14, 63, 63, 21}, {15, 63, 63, 63}, {19, 11, 11, 11},
                        {33, 16, 0, 63}, {34, 31, 0, 63},  {35, 47, 0, 63},  {36, 63, 0, 63},
                        {37, 63, 0, 47}, {38, 63, 0, 31},  {40, 63, 0, 0},   {42, 63, 31, 0}};
  for (const Entry& entry : used) ExpectEntry(DefaultVgaPalette(), entry);
}

TEST(DefaultPaletteTest, EgaColoursThenGreyRamp) {
  const int ega[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                          {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                          {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                          {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  // The steps are uneven, from 3 up to 7, so the ramp is listed rather than calculated. Entry 19,
  // for example, is 16 + 3 and has grey 11.
  const int grey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) {
    ExpectEntry(DefaultVgaPalette(), {i, ega[i][0], ega[i][1], ega[i][2]});
    ExpectEntry(DefaultVgaPalette(), {16 + i, grey[i], grey[i], grey[i]});
  }
}

// The first hue block written out in full: blue, through magenta, red, yellow, green and cyan.
TEST(DefaultPaletteTest, FirstHueBlockInFull) {
  // From one entry to the next a single channel moves by one level. Position 8 is entry 40, pure
  // red, and the last position is one step away from the first.
  const int block[24][3] = {{0, 0, 63},  {16, 0, 63}, {31, 0, 63}, {47, 0, 63}, {63, 0, 63},
                            {63, 0, 47}, {63, 0, 31}, {63, 0, 16}, {63, 0, 0},  {63, 16, 0},
                            {63, 31, 0}, {63, 47, 0}, {63, 63, 0}, {47, 63, 0}, {31, 63, 0},
                            {16, 63, 0}, {0, 63, 0},  {0, 63, 16}, {0, 63, 31}, {0, 63, 47},
                            {0, 63, 63}, {0, 47, 63}, {0, 31, 63}, {0, 16, 63}};
  for (int i = 0; i < 24; ++i)
    ExpectEntry(DefaultVgaPalette(), {32 + i, block[i][0], block[i][1], block[i][2]});
}

// Every hue block follows the same walk over its own five levels; each row of `walk` names the
// level (0 lowest to 4 highest) of red, green and blue.
TEST(DefaultPaletteTest, EveryHueBlockWalksItsLevels) {
  // Six legs of four steps make the 24 positions; in each leg one channel climbs or falls while
  // the other two stay at the lowest or highest level.
  const int walk[24][3] = {{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3},
                           {4, 0, 2}, {4, 0, 1}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},
                           {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0}, {0, 4, 0}, {0, 4, 1},
                           {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
  // The blocks follow each other without gaps: 32 + 9 * 24 = 248, where the black tail begins.
  // Levels are listed because their spacing is not even, as in 0, 16, 31, 47, 63.
  const struct {
    int first;
    int levels[5];
  } blocks[] = {
      {32, {0, 16, 31, 47, 63}}, {56, {31, 39, 47, 55, 63}},  {80, {45, 49, 54, 58, 63}},
      {104, {0, 7, 14, 21, 28}}, {128, {14, 17, 21, 24, 28}}, {152, {20, 22, 24, 26, 28}},
      {176, {0, 4, 8, 12, 16}},  {200, {8, 10, 12, 14, 16}},  {224, {11, 12, 13, 15, 16}}};
  for (const auto& block : blocks) {
    for (int i = 0; i < 24; ++i) {
      // For entry 103, block 80 at position 23, the walk gives levels 0, 1 and 4, which are 45, 49
      // and 63.
      const auto& l = block.levels;
      ExpectEntry(DefaultVgaPalette(),
                  {block.first + i, l[walk[i][0]], l[walk[i][1]], l[walk[i][2]]});
    }
  }
}

TEST(DefaultPaletteTest, SpotChecksOfLaterBlocksAndTheBlackTail) {
  // These are stated by index alone, so they would catch a mistake in the walk or in a block's
  // start. Entry 191 is 176 + 15, with levels 1, 4 and 0: 4, 16, 0.
  const Entry spots[] = {{56, 31, 31, 63}, {68, 63, 63, 31}, {80, 45, 45, 63},  {103, 45, 49, 63},
                         {104, 0, 0, 28},  {116, 28, 28, 0}, {144, 14, 28, 14}, {152, 20, 20, 28},
                         {176, 0, 0, 16},  {191, 4, 16, 0},  {224, 11, 11, 16}, {247, 11, 12, 16},
                         {248, 0, 0, 0},   {255, 0, 0, 0}};
  for (const Entry& entry : spots) ExpectEntry(DefaultVgaPalette(), entry);
  for (int i = 248; i < 256; ++i) ExpectEntry(DefaultVgaPalette(), {i, 0, 0, 0});
}

TEST_F(SurfaceTest, ModeSetLoadsTheDefaultPaletteAndResetClearsIt) {
  // No ModeSet appears here, because the fixture has already set the mode. The loop must run
  // before the reset, which turns every entry black.
  for (int i = 0; i < kPaletteSize; ++i) {
    const Rgb6 want = DefaultVgaPalette()[i];
    ExpectEntry(CurrentPalette(), {i, want.r, want.g, want.b});
  }
  ResetSurface();
  for (int i = 0; i < kPaletteSize; ++i) ExpectEntry(CurrentPalette(), {i, 0, 0, 0});
}

}  // namespace
