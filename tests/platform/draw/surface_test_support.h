// Reading the surface tests' pixels back as coordinate lists and small pictures, on the one
// headless-screen fixture.
#pragma once

#include <gtest/gtest.h>

#include <compare>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/draw/surface.h"
#include "tests/support/headless_screen.h"

namespace surface_test {

struct Pixel {
  int x = 0;
  int y = 0;
  auto operator<=>(const Pixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Pixel& pixel) {
  return out << "(" << pixel.x << "," << pixel.y << ")";
}

// Every pixel that is not 0, row by row.
inline std::vector<Pixel> InkedPixels() {
  std::vector<Pixel> inked;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (PixelAt(x, y) != 0) inked.push_back({x, y});
  return inked;
}

inline int CountOf(int colour) {
  int count = 0;
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) count += SurfacePixels()[i] == colour;
  return count;
}

inline std::vector<std::uint8_t> Screen() {
  return {SurfacePixels(), SurfacePixels() + kScreenWidth * kScreenHeight};
}

// Rows of the `width` x `height` area at (left, top), one character per pixel: the legend's
// character for its colour, '?' for a colour the legend lacks.
inline std::vector<std::string> Picture(int left, int top, int width, int height,
                                        const std::map<int, char>& legend) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) {
      const auto found = legend.find(PixelAt(x, y));
      row += found == legend.end() ? '?' : found->second;
    }
    rows.push_back(row);
  }
  return rows;
}

inline Point At(int x, int y) {
  return Point{x, y};
}

// The surface tests' name for the one headless-screen fixture.
using SurfaceTest = HeadlessScreenTest;

}  // namespace surface_test
