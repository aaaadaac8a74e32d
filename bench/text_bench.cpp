// One item-list redraw (32 slots, a name and a count each) as the list draws it on every key, the
// count texts built there and then, beside the real floor: bare stores of the same pixels from
// offsets worked out beforehand. The scalar reference writer, which walks the same masks at draw
// time, stands beside the same floor. Every writer starts from the same screen and must leave the
// same surface, or the benchmark reports an error.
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

constexpr std::size_t kScreenBytes = std::size_t{kScreenWidth} * kScreenHeight;

// The redraw's surface, its starting screen and its bare stores, checked against each other.
struct RedrawFixture {
  std::vector<PlacedText> texts;
  bench::ReferenceFont font;
  bench::BareStores stores;
  std::vector<std::uint8_t> reference;
  std::vector<std::uint8_t> bare;

  bool Prepare(benchmark::State& state) {
    bench::DrawItemListWindow();
    texts = bench::ItemListTexts();
    font = bench::ConvertFontTable();
    stores = bench::StoresOf(texts, font);
    reference.assign(SurfacePixels(), SurfacePixels() + kScreenBytes);
    bare = reference;
    bench::RedrawAsTheMenusDo();
    bench::ReferenceRedraw(reference.data(), texts, font);
    bench::WriteBareStores(bare.data(), stores);
    if (std::memcmp(reference.data(), SurfacePixels(), kScreenBytes) != 0 ||
        std::memcmp(bare.data(), SurfacePixels(), kScreenBytes) != 0) {
      state.SkipWithError("the writers left different surfaces");
      return false;
    }
    state.counters["bytes_written"] = static_cast<double>(stores.offsets.size());
    return true;
  }
  void Bare() {
    bench::WriteBareStores(bare.data(), stores);
    benchmark::DoNotOptimize(bare.data());
    benchmark::ClobberMemory();
  }
};

void BM_ItemListRedraw(benchmark::State& state) {
  RedrawFixture fixture;
  if (!fixture.Prepare(state)) return;
  bench::MeasureBeside(
      state,
      [] {
        bench::RedrawAsTheMenusDo();
        benchmark::DoNotOptimize(SurfacePixels());
      },
      [&] { fixture.Bare(); });
}
BENCHMARK(BM_ItemListRedraw)->Unit(benchmark::kMicrosecond);

void BM_ItemListReferenceWriter(benchmark::State& state) {
  RedrawFixture fixture;
  if (!fixture.Prepare(state)) return;
  bench::MeasureBeside(
      state,
      [&] {
        bench::ReferenceRedraw(fixture.reference.data(), fixture.texts, fixture.font);
        benchmark::DoNotOptimize(fixture.reference.data());
        benchmark::ClobberMemory();
      },
      [&] { fixture.Bare(); });
}
BENCHMARK(BM_ItemListReferenceWriter)->Unit(benchmark::kMicrosecond);

}  // namespace
