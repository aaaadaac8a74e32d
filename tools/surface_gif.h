// Animated GIF pictures of surface states: each frame a full 320 x 200 picture of palette indices
// shown for its own time, with the surface's 256-entry palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GifFrame {
  std::vector<std::uint8_t> pixels;  // kScreenWidth * kScreenHeight indices, row by row
  int delay_cs = 0;                  // how long it shows, in hundredths of a second
};

// The surface's pixels as a frame.
GifFrame SurfaceGifFrame(int delay_cs);

// The picture's size in the file: each output pixel takes the surface pixel under its centre
// (nearest neighbour), so 640 x 480 shows the 4:3 shape a 320 x 200 display had.
struct GifSize {
  int width = 0;
  int height = 0;
};

// Writes the frames as a GIF that loops for ever, with the current palette, scaled to `size`.
// Each frame after the first stores only the rectangle that changed. Returns false, with a reason
// in `error`, when the file cannot be written or there are no frames.
bool WriteSurfaceGif(const std::string& path, const std::vector<GifFrame>& frames, GifSize size,
                     std::string* error);
