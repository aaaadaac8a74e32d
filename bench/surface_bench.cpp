// The surface operations the menus lean on, each beside memset of the same number of bytes: a
// glyph column (9 pixels), a full-screen filled box and a full-screen flood fill (64,000 each).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/host_reset.h"
#include "platform/surface.h"

namespace {

constexpr int kGlyphColumnPixels = 9;
constexpr int kScreenBytes = kScreenWidth * kScreenHeight;

void FreshHeadlessSurface() {
  ResetSurface();
  ResetHost();
  UseDisplayBackend(&kHeadlessBackend);
  ModeSet();
}

void BM_MemsetBytes(benchmark::State& state) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(state.range(0)));
  std::uint8_t value = 0;
  for (auto _ : state) {
    std::memset(bytes.data(), ++value, bytes.size());
    benchmark::DoNotOptimize(bytes.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MemsetBytes)->Arg(kGlyphColumnPixels)->Arg(kScreenBytes);

// One column of a glyph as DrawText draws it: a vertical 9-pixel line styled by the column mask.
void BM_GlyphColumnLine(benchmark::State& state) {
  FreshHeadlessSurface();
  int colour = 0;
  for (auto _ : state) {
    StyledLine(Point{100, 50}, Point{100, 58}, ++colour, 0x7F80);
    benchmark::DoNotOptimize(SurfacePixels());
  }
  state.SetBytesProcessed(state.iterations() * kGlyphColumnPixels);
}
BENCHMARK(BM_GlyphColumnLine);

void BM_FullScreenFilledBox(benchmark::State& state) {
  FreshHeadlessSurface();
  int colour = 0;
  for (auto _ : state) {
    FilledBox(Point{0, 0}, Point{kScreenWidth - 1, kScreenHeight - 1}, ++colour);
    benchmark::DoNotOptimize(SurfacePixels());
  }
  state.SetBytesProcessed(state.iterations() * kScreenBytes);
}
BENCHMARK(BM_FullScreenFilledBox);

// The colours alternate, so every iteration starts on pixels that are not its own colour and
// fills the whole screen.
void BM_FullScreenFloodFill(benchmark::State& state) {
  FreshHeadlessSurface();
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    FloodFill(Point{160, 100}, odd ? 33 : 34, -1);
    benchmark::DoNotOptimize(SurfacePixels());
  }
  state.SetBytesProcessed(state.iterations() * kScreenBytes);
}
BENCHMARK(BM_FullScreenFloodFill);

}  // namespace
