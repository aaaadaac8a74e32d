// Reading a PNG back for the picture and replay tests, exactly as stored: no palette expansion,
// no conversion, so the tests see the palette indices and palette entries the writer put there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PngImage {
  int width = 0;
  int height = 0;
  int bit_depth = 0;
  int color_type = -1;  // a PNG_COLOR_TYPE_* value
  std::vector<std::array<std::uint8_t, 3>> palette;
  // One byte per pixel, row by row; filled only for 8-bit images with one sample per pixel.
  std::vector<std::uint8_t> pixels;

  std::uint8_t At(int x, int y) const { return pixels.at(std::size_t(y) * width + x); }
};

// Empty when the file cannot be opened or is not a PNG that libpng can read.
std::optional<PngImage> ReadPngImage(const std::string& path);
