// The palette's 6-bit channels as the 8-bit ones that windows and picture files take, widened
// the same way everywhere so that a window and a saved picture show the same colours.
#pragma once

#include <cstdint>

// A channel from 0 to 63 as 0 to 255: its top bits repeated below, so 0 stays 0 and 63 is 255.
std::uint8_t WidenChannel(std::uint8_t six_bits);

struct Rgb6;
// A palette entry with each channel widened.
struct Rgb8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};
Rgb8 WidenedColour(const Rgb6& colour);
// The widened entry as an opaque 0xAARRGGBB pixel, as windowing libraries take it.
std::uint32_t OpaqueArgb(const Rgb6& colour);
