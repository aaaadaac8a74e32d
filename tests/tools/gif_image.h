// Reading an animated GIF back for the tool tests: each frame as a viewer shows it (drawn over
// the frames before, as "do not dispose" asks), with its delay and the rectangle it stored.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct GifImage {
  struct Frame {
    int delay_cs = 0;
    int disposal = 0;
    int left = 0, top = 0, width = 0, height = 0;  // the stored rectangle
    std::vector<std::uint8_t> shown;               // the whole picture after this frame
  };
  int width = 0;
  int height = 0;
  std::vector<std::array<std::uint8_t, 3>> palette;  // the global colour table
  bool loops_forever = false;
  std::vector<Frame> frames;
};

// Empty when giflib cannot read the file.
std::optional<GifImage> ReadGifImage(const std::string& path);

// A 320 x 200 picture as the GIFs show it at 640 x 480: each pixel two wide, and each run of 5
// rows as 12 (2, 3, 2, 3, 2 tall), the rows under the output rows' centres.
std::vector<std::uint8_t> FourThreeOf(const std::vector<std::uint8_t>& pixels);
