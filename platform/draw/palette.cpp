// The standard VGA default 256-colour palette, built once from its regular layout, and the
// widening of its channels to 8 bits.
#include "platform/draw/palette.h"

#include <array>
#include <cstddef>

#include "platform/draw/surface.h"

namespace {

constexpr int kEgaColourCount = 16;
constexpr int kGreyRampStart = 16;
constexpr int kHueBlockStart = 32;
constexpr int kHueBlockCount = 9;
constexpr int kHuesPerBlock = 24;
constexpr int kHueLevelCount = 5;

constexpr std::array<Rgb6, kEgaColourCount> kEgaColours = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

constexpr std::array<std::uint8_t, 16> kGreyRamp = {0,  5,  8,  11, 14, 17, 20, 24,
                                                    28, 32, 36, 40, 45, 50, 56, 63};

// Each hue block walks the colour wheel at one brightness and saturation: five channel levels,
// the lowest for the colour's absent channels and the highest for its full ones.
using HueLevels = std::array<std::uint8_t, kHueLevelCount>;
constexpr std::array<HueLevels, kHueBlockCount> kHueBlockLevels = {{
    {0, 16, 31, 47, 63},
    {31, 39, 47, 55, 63},
    {45, 49, 54, 58, 63},
    {0, 7, 14, 21, 28},
    {14, 17, 21, 24, 28},
    {20, 22, 24, 26, 28},
    {0, 4, 8, 12, 16},
    {8, 10, 12, 14, 16},
    {11, 12, 13, 15, 16},
}};

// The walk starts at blue and goes round in six legs of four steps, each leg moving one channel
// a whole way up or down: red up, blue down, green up, red down, blue up, green down.
struct HueLeg {
  int channel;  // 0 red, 1 green, 2 blue
  int step;     // +1 or -1 level per hue
};
constexpr std::array<HueLeg, 6> kHueLegs = {{{0, +1}, {2, -1}, {1, +1}, {0, -1}, {2, +1}, {1, -1}}};
constexpr int kStepsPerLeg = kHuesPerBlock / static_cast<int>(kHueLegs.size());

constexpr void FillHueBlock(Palette& palette, int first, const HueLevels& levels) {
  std::array<int, 3> level = {0, 0, kHueLevelCount - 1};
  int index = first;
  for (const HueLeg& leg : kHueLegs) {
    for (int step = 0; step < kStepsPerLeg; ++step) {
      palette[index++] = Rgb6{levels[level[0]], levels[level[1]], levels[level[2]]};
      level[leg.channel] += leg.step;
    }
  }
}

// Entries after the last hue block stay black.
constexpr Palette BuildDefaultPalette() {
  Palette palette{};
  for (int i = 0; i < kEgaColourCount; ++i) palette[i] = kEgaColours[i];
  for (int i = 0; i < static_cast<int>(kGreyRamp.size()); ++i) {
    const std::uint8_t grey = kGreyRamp[i];
    palette[kGreyRampStart + i] = Rgb6{grey, grey, grey};
  }
  for (int block = 0; block < kHueBlockCount; ++block) {
    FillHueBlock(palette, kHueBlockStart + block * kHuesPerBlock, kHueBlockLevels[block]);
  }
  return palette;
}

constexpr Palette kDefaultPalette = BuildDefaultPalette();

}  // namespace

const Palette& DefaultVgaPalette() {
  return kDefaultPalette;
}

std::uint8_t WidenChannel(std::uint8_t six_bits) {
  return static_cast<std::uint8_t>((six_bits << 2) | (six_bits >> 4));
}

Rgb8 WidenedColour(const Rgb6& colour) {
  return Rgb8{WidenChannel(colour.r), WidenChannel(colour.g), WidenChannel(colour.b)};
}

std::uint32_t OpaqueArgb(const Rgb6& colour) {
  const Rgb8 wide = WidenedColour(colour);
  return 0xFF000000u | (std::uint32_t{wide.r} << 16) | (std::uint32_t{wide.g} << 8) | wide.b;
}
