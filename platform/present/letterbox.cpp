// The letterbox: at 4:3 the picture's 5:6 pixels fill a 4:3 screen, as a 320 x 200 display did;
// with square pixels it is 16:10. Either fills the output as far as its shape allows, or, scaled
// by whole multiples only, stays even at the cost of wider bars: whole rows keep the shape (the
// columns then differ by a pixel, which the eye does not see where uneven rows would show as
// bands), whole factors on both axes keep every pixel alike but bend the shape.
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

// The width of `rows` output rows at the shape, to the nearest pixel.
int WidthOfRows(int rows, Shape shape) {
  return (2 * rows * shape.width + shape.height) / (2 * shape.height);
}

// Whole rows: each picture row the same number of output rows, the columns as wide as the shape
// makes them, which at 4:3 is not a whole number of output pixels.
LetterboxRect LargestWholeRows(int output_width, int output_height, Shape shape) {
  int factor = std::max(output_height / kPictureHeight, 1);
  while (factor > 1 && WidthOfRows(kPictureHeight * factor, shape) > output_width) --factor;
  const int height = kPictureHeight * factor;
  return Centred(output_width, output_height, WidthOfRows(height, shape), height);
}

WindowSize SizeOf(const LetterboxRect& rect) {
  return WindowSize{rect.width, rect.height};
}

WindowSize AtLeast(WindowSize size, WindowSize least) {
  return WindowSize{std::max(size.width, least.width), std::max(size.height, least.height)};
}

}  // namespace

LetterboxRect FitLetterbox(int output_width, int output_height) {
  return FitPicture(output_width, output_height, PictureAspect::kFourThree, IntegerScale::kOff);
}

LetterboxRect FitPicture(int output_width, int output_height, PictureAspect aspect,
                         IntegerScale integer_scale) {
  switch (integer_scale) {
    case IntegerScale::kVertical:
      return LargestWholeRows(output_width, output_height, ShapeOf(aspect));
    case IntegerScale::kBoth:
      return LargestWholeMultiple(output_width, output_height, aspect);
    default:
      return LargestOfShape(output_width, output_height, ShapeOf(aspect));
  }
}

WindowSize SmallestWindowSize(PictureAspect aspect) {
  return WindowSize{kPictureWidth, aspect == PictureAspect::kSquare ? kPictureHeight : 240};
}

WindowSize ScaledWindowSize(int scale, PictureAspect aspect, IntegerScale integer_scale) {
  const WindowSize smallest = SmallestWindowSize(aspect);
  const WindowSize asked{smallest.width * scale, smallest.height * scale};
  if (integer_scale == IntegerScale::kOff) return asked;
  return AtLeast(SizeOf(FitPicture(asked.width, asked.height, aspect, integer_scale)), smallest);
}

WindowSize LargestWindowWithin(int limit_width, int limit_height, PictureAspect aspect,
                               IntegerScale integer_scale) {
  const WindowSize smallest = SmallestWindowSize(aspect);
  if (integer_scale != IntegerScale::kOff)
    return AtLeast(SizeOf(FitPicture(limit_width, limit_height, aspect, integer_scale)), smallest);
  int scale = 1;
  while (smallest.width * (scale + 1) <= limit_width &&
         smallest.height * (scale + 1) <= limit_height)
    ++scale;
  return WindowSize{smallest.width * scale, smallest.height * scale};
}

WindowSize ScaledWindowSizeWithin(int scale, int limit_width, int limit_height,
                                  PictureAspect aspect, IntegerScale integer_scale) {
  const WindowSize asked = ScaledWindowSize(scale, aspect, integer_scale);
  if (asked.width <= limit_width && asked.height <= limit_height) return asked;
  return LargestWindowWithin(limit_width, limit_height, aspect, integer_scale);
}
