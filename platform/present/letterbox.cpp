// The letterbox: at 4:3 the picture's 5:6 pixels fill a 4:3 screen, as a 320 x 200 display did;
// with square pixels it is 16:10. Either fills the output as far as its shape allows, or, scaled
// by whole multiples only, stays sharp at the cost of wider bars.
#include "platform/present/letterbox.h"

#include <algorithm>

namespace {

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 200;

struct Shape {
  int width;
  int height;
};

Shape ShapeOf(PictureAspect aspect) {
  return aspect == PictureAspect::kSquare ? Shape{16, 10} : Shape{4, 3};
}

LetterboxRect Centred(int output_width, int output_height, int width, int height) {
  return LetterboxRect{(output_width - width) / 2, (output_height - height) / 2, width, height};
}

LetterboxRect LargestOfShape(int output_width, int output_height, Shape shape) {
  const int width_limit = std::max(output_width, 1);
  const int height_limit = std::max(output_height, 1);
  if (width_limit * shape.height <= height_limit * shape.width)
    return Centred(output_width, output_height, width_limit,
                   std::max(width_limit * shape.height / shape.width, 1));
  return Centred(output_width, output_height,
                 std::max(height_limit * shape.width / shape.height, 1), height_limit);
}

// At 4:3 a picture pixel is 5/6 as wide as it is tall: the largest whole height factor whose
// nearest whole width factor also fits. Square pixels take one factor for both axes.
LetterboxRect LargestWholeMultiple(int output_width, int output_height, PictureAspect aspect) {
  const int most_across = std::max(output_width / kPictureWidth, 1);
  const int most_down = std::max(output_height / kPictureHeight, 1);
  int across = 1;
  int down = 1;
  if (aspect == PictureAspect::kSquare) {
    across = down = std::min(most_across, most_down);
  } else {
    for (down = most_down; down > 1; --down) {
      across = std::max((down * 5 + 3) / 6, 1);
      if (across <= most_across) break;
    }
    if (down == 1) across = 1;
  }
  return Centred(output_width, output_height, kPictureWidth * across, kPictureHeight * down);
}

}  // namespace

LetterboxRect FitLetterbox(int output_width, int output_height) {
  return FitPicture(output_width, output_height, PictureAspect::kFourThree, false);
}

LetterboxRect FitPicture(int output_width, int output_height, PictureAspect aspect,
                         bool integer_scale) {
  if (integer_scale) return LargestWholeMultiple(output_width, output_height, aspect);
  return LargestOfShape(output_width, output_height, ShapeOf(aspect));
}
