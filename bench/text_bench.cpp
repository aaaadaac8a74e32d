// One item-list redraw (32 slots, a name and a count each) through DrawText, beside its floor: a
// plain scalar writer of the same pixels from column masks converted beforehand. Both start from
// the same screen and must leave identical surfaces, or the benchmark reports an error.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/bench_support.h"
#include "bench/reference_text.h"
#include "platform/draw/surface.h"
#include "widgets/font.h"

namespace {

using bench::PlacedText;

void BM_ItemListRedraw(benchmark::State& state) {
  bench::DrawItemListWindow();
  const std::vector<PlacedText> texts = bench::ItemListTexts();
  const bench::ReferenceFont font = bench::ConvertFontTable();
  std::vector<std::uint8_t> reference(SurfacePixels(),
                                      SurfacePixels() + kScreenWidth * kScreenHeight);

  bench::RedrawThroughDrawText(texts);
  const std::int64_t written = bench::ReferenceRedraw(reference.data(), texts, font);
  if (std::memcmp(reference.data(), SurfacePixels(), reference.size()) != 0) {
    state.SkipWithError("the reference writer and DrawText left different surfaces");
    return;
  }
  bench::MeasureBeside(
      state,
      [&] {
        bench::RedrawThroughDrawText(texts);
        benchmark::DoNotOptimize(SurfacePixels());
      },
      [&] {
        bench::ReferenceRedraw(reference.data(), texts, font);
        benchmark::DoNotOptimize(reference.data());
        benchmark::ClobberMemory();
      });
  state.counters["bytes_written"] = static_cast<double>(written);
}
BENCHMARK(BM_ItemListRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
