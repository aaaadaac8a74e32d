// How the window shows the 320 x 200 picture: the largest rectangle of its shape that fits the
// window, or the largest whole multiple, centred with black bars.
#pragma once

#include "platform/options/window_settings.h"

struct LetterboxRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The picture's place in an output of the given size in pixels. Each output pixel inside it
// shows exactly one picture pixel when scaled nearest-neighbour; the bars share the rest, the
// odd pixel going to the right or bottom bar.
LetterboxRect FitLetterbox(int output_width, int output_height);

// The same for any shape: at `aspect`, filling as much as it can, or with `integer_scale` the
// largest whole factor per axis that fits (at 4:3 the one nearest 5 across to 6 down, so 5 x 6
// output pixels per picture pixel at 1600 x 1200). An output too small for one whole multiple
// gets the picture at 320 x 200, centred and cut at the edges.
LetterboxRect FitPicture(int output_width, int output_height, PictureAspect aspect,
                         bool integer_scale);
