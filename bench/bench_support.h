// What the benchmarks share: the program's state after start-up, the texts of one item-list redraw
// and same-run timing of a drawing beside its floor or a peer.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// The program's state after start-up: display open (headless), font loaded, starting data.
void StartUp();

// One text as the item list draws it.
struct PlacedText {
  int x = 0;
  int y = 0;
  int colour = 0;
  int shadow = -1;
  std::string text;
};

// The 64 texts of one item-list redraw with the starting data: each slot's name, then its count.
std::vector<PlacedText> ItemListTexts();

// The item list's 32 slots drawn by the list's own code, as on every key: each name as the table
// holds it, each count text built there and then.
void RedrawAsTheMenusDo();

// The screen of the item list before its texts: start-up, the list window drawn.
void DrawItemListWindow();

// Median nanoseconds per call of `first` and of `second`, timed in alternating rounds of `calls`
// calls each, so that both meet the same machine state; the pair is (first, second).
template <typename First, typename Second>
std::pair<double, double> PairedNanoseconds(First first, Second second, int calls,
                                            int rounds = 31) {
  using Clock = std::chrono::steady_clock;
  const auto time = [calls](auto& draw) {
    const auto start = Clock::now();
    for (int call = 0; call < calls; ++call) draw();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
  };
  std::vector<double> a;
  std::vector<double> b;
  for (int round = 0; round < rounds; ++round) {
    a.push_back(time(first));
    b.push_back(time(second));
  }
  const auto median = [](std::vector<double>& values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  return {median(a), median(b)};
}

// Writes `bytes` bytes with memset, as 64,000-byte screens and a remainder: the floor of a drawing
// that covers that many pixel bytes.
void MemsetBytes(std::int64_t bytes);

// Runs `subject` in the benchmark loop (its time is the benchmark's own), then times it and
// `beside` (a floor or a peer) in alternating rounds of about half a millisecond and records the
// two medians and their ratio as the counters subject_ns, beside_ns and ratio (subject / beside).
template <typename Subject, typename Beside>
void MeasureBeside(benchmark::State& state, Subject subject, Beside beside) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (auto _ : state) subject();
  const double estimate_ns =
      std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
      static_cast<double>(state.iterations());
  const int calls = static_cast<int>(std::clamp(5e5 / estimate_ns, 1.0, 1e5));
  const auto [subject_ns, beside_ns] = PairedNanoseconds(subject, beside, calls);
  state.counters["subject_ns"] = subject_ns;
  state.counters["beside_ns"] = beside_ns;
  state.counters["ratio"] = subject_ns / beside_ns;
}

}  // namespace bench
