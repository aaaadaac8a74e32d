// The headless side of window-sampler: every state the program draws once the keys being watched
// begin, and the states after each step of one animation, as hashes of their colours.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/display.h"

inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 200;

// Pictures are compared by colour, not by palette index: each pixel counts as the first palette
// entry of its colour, and the picture as a hash of those.
using PictureHash = std::uint64_t;

struct Drawn {
  // Every state from the one the first watched key found to the one the program ended with.
  std::unordered_set<PictureHash> states;
  std::vector<PictureHash> steps;  // the last run of the animation, its state after each step
  PictureHash final_state = 0;
  std::vector<std::uint32_t> palette_rgb;  // 0xRRGGBB of each entry, as a window shows it
};

// The program on `keys_before` and then the watched `keys`, with the end of its input after them,
// in a scratch directory holding the repository's font.
Drawn DrawHeadless(const std::string& keys_before, const std::string& keys, Animation animation);

// The hash of a picture of 0xRRGGBB pixels, kPictureWidth x kPictureHeight, row by row; 0 when a
// pixel has a colour the palette does not hold.
PictureHash HashOfColours(const std::vector<std::uint32_t>& picture,
                          const std::vector<std::uint32_t>& palette_rgb);
