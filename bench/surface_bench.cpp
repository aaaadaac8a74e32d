// The surface operations the menus lean on, each beside memset of the same number of bytes in the
// same run: a glyph column as a styled line (9 pixels), a full-screen filled box and a full-screen
// flood fill (64,000 each).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_support.h"
#include "platform/display.h"
#include "platform/draw/surface.h"
#include "platform/host/host_reset.h"

namespace {

constexpr int kGlyphColumnPixels = 9;
constexpr int kScreenBytes = kScreenWidth * kScreenHeight;

void FreshHeadlessSurface() {
  ResetSurface();
  ResetHost();
  UseDisplayBackend(&kHeadlessBackend);
  ModeSet();
}

template <typename Draw>
void MeasureAgainstMemset(benchmark::State& state, std::int64_t bytes, Draw draw) {
  FreshHeadlessSurface();
  bench::MeasureBeside(
      state,
      [&] {
        draw();
        benchmark::DoNotOptimize(SurfacePixels());
      },
      [bytes] { bench::MemsetBytes(bytes); });
  state.counters["pixel_bytes"] = static_cast<double>(bytes);
}

// One column of a glyph drawn on its own: a vertical 9-pixel line styled by the column mask.
void BM_GlyphColumnLine(benchmark::State& state) {
  int colour = 0;
  MeasureAgainstMemset(state, kGlyphColumnPixels, [&] {
    StyledLine(Point{100, 50}, Point{100, 58}, ++colour, 0x7F80);
  });
}
BENCHMARK(BM_GlyphColumnLine);

void BM_FullScreenFilledBox(benchmark::State& state) {
  int colour = 0;
  MeasureAgainstMemset(state, kScreenBytes, [&] {
    FilledBox(Point{0, 0}, Point{kScreenWidth - 1, kScreenHeight - 1}, ++colour);
  });
}
BENCHMARK(BM_FullScreenFilledBox);

// The colours alternate, so every call starts on pixels that are not its own colour and fills the
// whole screen.
void BM_FullScreenFloodFill(benchmark::State& state) {
  bool odd = false;
  MeasureAgainstMemset(state, kScreenBytes, [&] {
    odd = !odd;
    FloodFill(Point{160, 100}, odd ? 33 : 34, -1);
  });
}
BENCHMARK(BM_FullScreenFloodFill);

}  // namespace
