// How the window shows the 320 x 200 picture: the largest rectangle of its shape that fits the
// window, or the largest whole multiple, centred with black bars; and the window sizes that hold
// such a picture exactly.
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

// The same for any shape and integer scaling. kOff fills as much as the shape allows. kVertical
// takes the largest whole number of output rows per picture row that fits, with the width that
// gives the shape (rounded to the nearest pixel: 1333 x 1000 at 4:3 for 5 rows). kBoth takes the
// largest whole factor per axis that fits (at 4:3 the one nearest 5 across to 6 down, so 5 x 6
// output pixels per picture pixel at 1600 x 1200). An output too small for one whole multiple
// gets the picture at one, centred and cut at the edges.
LetterboxRect FitPicture(int output_width, int output_height, PictureAspect aspect,
                         IntegerScale integer_scale);

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The window `--scale N` asks for: N x 320 by N x 240 (N x 200 with square pixels); with integer
// scaling, the largest whole-multiple picture within that, so the picture fills it exactly.
WindowSize ScaledWindowSize(int scale, PictureAspect aspect, IntegerScale integer_scale);

// The largest window within `limit_width` x `limit_height` whose picture fills it exactly: a whole
// multiple of 320 x 240 (320 x 200 with square pixels), or with integer scaling the largest
// whole-multiple picture; never below SmallestWindowSize. The window's default size within the
// desktop, and the most a --scale may ask of it.
WindowSize LargestWindowWithin(int limit_width, int limit_height, PictureAspect aspect,
                               IntegerScale integer_scale);

// ScaledWindowSize, or where that does not fit within `limit_width` x `limit_height` (the usable
// desktop), the largest window that does: what a --scale too large for the desktop is cut to.
WindowSize ScaledWindowSizeWithin(int scale, int limit_width, int limit_height,
                                  PictureAspect aspect, IntegerScale integer_scale);

// The smallest window, below which a picture that fills it loses columns or rows: 320 x 240 at
// 4:3, 320 x 200 with square pixels.
WindowSize SmallestWindowSize(PictureAspect aspect);
