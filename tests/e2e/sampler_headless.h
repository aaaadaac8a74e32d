// The headless side of window-sampler: every state the program draws for a run of keys, and the
// states after each step of one animation.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/display.h"

inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 200;

// A picture as the screen shows it: three bytes a pixel, row by row.
using Rgb = std::string;

struct Drawn {
  std::map<Rgb, int> states;  // every state drawn, with the operation that first drew it
  std::vector<Rgb> steps;     // the last run of the animation, its state after each step
  Rgb final_state;
};

// The program on the keys with the end of its input after them: what the last key drew is all
// drawn before the program looks for the next key and finds the end.
Drawn DrawHeadless(const std::string& keys, Animation animation);
