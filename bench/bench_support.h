// What the benchmarks share: the program's state after start-up, the texts of one item-list redraw
// and same-run timing of a drawing beside its floor or a peer.
#pragma once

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

}  // namespace bench
