// How fast the menus draw on the headless backend, beside the floor for the same work: memset of
// the same number of pixel bytes. Each drawing benchmark reports, as counters, the pixel bytes
// its drawing covers, the memset time for that many bytes and the ratio of the two times.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "menu/game_state.h"
#include "menu/main_menu.h"
#include "menu/program.h"
#include "platform/draw/surface.h"
#include "platform/host/keys/key_queue.h"
#include "widgets/font.h"
#include "widgets/frame.h"

namespace {

constexpr int kScreenBytes = kScreenWidth * kScreenHeight;

// Runs `draw` beside memset of the pixel bytes it covers and records that byte count too.
template <typename Draw>
void MeasureAgainstMemset(benchmark::State& state, std::int64_t pixel_bytes, Draw draw) {
  bench::MeasureBeside(
      state,
      [&] {
        draw();
        benchmark::DoNotOptimize(SurfacePixels());
      },
      [pixel_bytes] { bench::MemsetBytes(pixel_bytes); });
  state.counters["pixel_bytes"] = static_cast<double>(pixel_bytes);
}

// The item list's slide-open: the list and description windows widened one pixel at a time.
void BM_ItemListSlideOpen(benchmark::State& state) {
  bench::StartUp();
  std::int64_t pixel_bytes = 0;
  for (int k = 109; k <= 319; ++k) pixel_bytes += std::int64_t(k - 103 + 1) * (180 + 20);
  MeasureAgainstMemset(state, pixel_bytes, [] {
    for (int k = 109; k <= 319; ++k) {
      DrawFrame(103, 0, k, 179);
      DrawFrame(103, 180, k, 199);
    }
  });
}
BENCHMARK(BM_ItemListSlideOpen)->Unit(benchmark::kMicrosecond);

// One main-menu pass over a screen that already shows the main menu, left with "+": the fill,
// both panels, the six labels and the pointer.
void BM_MainMenuPass(benchmark::State& state) {
  bench::StartUp();
  QueueKey("+");
  RunMenuPass();
  // The fill covers the screen and the two panels cover it again.
  const std::int64_t pixel_bytes = 2 * kScreenBytes;
  MeasureAgainstMemset(state, pixel_bytes, [] {
    Game.quit_requested = 0;
    QueueKey("+");
    RunMenuPass();
  });
}
BENCHMARK(BM_MainMenuPass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // LoadFont reads scr13.fnt from the current directory: the repository's own font.
  if (chdir(FIELDMENU_SOURCE_DIR) != 0) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
