// A fixture for the surface tests: a freshly set headless display, ending by throwing, and ways to
// read the pixels back as coordinate lists and small pictures.
#pragma once

#include <gtest/gtest.h>

#include <compare>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/draw/surface.h"
#include "platform/host/ending.h"
#include "platform/host/host_reset.h"
#include "tests/support/output_capture.h"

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

// The status of the ProgramExit `body` ends with, -1 when it returns; the standard output it
// printed goes into `printed`.
inline int ExitStatusPrinting(const std::function<void()>& body, std::string& printed) {
  CapturedStdout captured;
  int status = -1;
  try {
    body();
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  printed = captured.Text();
  return status;
}

class SurfaceTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetSurface();
    ResetHost();
    SetHeadlessDisplayAvailable(true);
    UseDisplayBackend(&kHeadlessBackend);
    SetExitMode(ExitMode::kThrowProgramExit);
    ModeSet();
  }
  void TearDown() override {
    CloseDisplay();
    UseDisplayBackend(&kHeadlessBackend);
    SetHeadlessDisplayAvailable(true);
    ResetSurface();
    ResetHost();
  }
};

}  // namespace surface_test
