// The flood fill the main menu clears the screen with, beside memset of the same 64,000 bytes in
// the same run.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_support.h"
#include "platform/display.h"
#include "platform/draw/surface.h"
#include "platform/host/host_reset.h"

namespace {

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
