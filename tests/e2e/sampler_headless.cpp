// The headless runs behind window-sampler, on the real program with the repository's font.
#include "sampler_headless.h"

#include <cstdio>

#include "platform/surface.h"
#include "tests/support/program_runner.h"

namespace {

// The 6-bit palette channels as a window shows them; written out here rather than taken from the
// window's code, so that a mistake there shows up as a difference.
Rgb RgbOfSurface() {
  const Palette& palette = CurrentPalette();
  const std::uint8_t* pixels = SurfacePixels();
  Rgb rgb(kPictureWidth * kPictureHeight * 3, '\0');
  for (int i = 0; i < kPictureWidth * kPictureHeight; ++i) {
    const Rgb6& c = palette[pixels[i]];
    rgb[3 * i] = static_cast<char>((c.r << 2) | (c.r >> 4));
    rgb[3 * i + 1] = static_cast<char>((c.g << 2) | (c.g >> 4));
    rgb[3 * i + 2] = static_cast<char>((c.b << 2) | (c.b >> 4));
  }
  return rgb;
}

}  // namespace

Drawn DrawHeadless(const std::string& keys, Animation animation) {
  Drawn drawn;
  int operations = 0;
  RunOptions options;
  options.after_each_drawing = [&] { drawn.states.emplace(RgbOfSurface(), ++operations); };
  options.on_animation_step = [&](Animation which, int step, int) {
    if (which != animation) return;
    if (step == 1) drawn.steps.clear();
    drawn.steps.push_back(RgbOfSurface());
  };
  const ProgramRun run = RunProgramOnBytes(keys, options);
  if (run.status != 0)
    std::fprintf(stderr, "window-sampler: the headless run ended %d\n", run.status);
  drawn.final_state = RgbOfSurface();
  return drawn;
}
