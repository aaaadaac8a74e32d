// How the window shows the 320 x 200 picture: the largest 4:3 rectangle that fits the window,
// centred with black bars.
#pragma once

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
