// The 4:3 letterbox: the picture's 5:6 pixels filled a 4:3 screen, so it keeps that shape.
#include "platform/letterbox.h"

#include <algorithm>

namespace {

// Compares the output's proportions with this ratio in integers, fills the side that limits the
// picture and derives the other from it.
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

}  // namespace

LetterboxRect FitLetterbox(int output_width, int output_height) {
  const int width_limit = std::max(output_width, 1);
  const int height_limit = std::max(output_height, 1);
  LetterboxRect rect;
  // Cross-multiplying avoids division: 1920 x 1080 compares 5760 with 4320, so height limits,
  // width becomes 1440 and x is 240.
  if (width_limit * kAspectHeight <= height_limit * kAspectWidth) {
    rect.width = width_limit;
    rect.height = std::max(width_limit * kAspectHeight / kAspectWidth, 1);
  } else {
    rect.height = height_limit;
    rect.width = std::max(height_limit * kAspectWidth / kAspectHeight, 1);
  }
  rect.x = (output_width - rect.width) / 2;
  rect.y = (output_height - rect.height) / 2;
  return rect;
}
