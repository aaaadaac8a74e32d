/*
 * Brings the program to its starting state in-process and supplies the drawings and the
 * byte-writing floor that benchmarks time. Start-up has to come first, because the text list and
 * the slot redraw both read the shared Game state it fills. The memset loop needs none of that and
 * writes only to a buffer of its own.
 */
#include "bench/bench_support.h"

#include <cstring>

#include "menu/game_state.h"
#include "menu/item_list.h"
#include "menu/list.h"
#include "menu/program.h"
#include "platform/draw/surface.h"
#include "widgets/font.h"
#include "widgets/frame.h"

namespace bench {

void StartUp() {
  RunSetup setup;
  setup.input = RunInput::kKeyboard;
  PrepareInProcessRun(setup);
  ModeSet();
  LoadFont();
  FillStartingData();
}

// Slots run down two columns of 16; counts of 10 or more start one cell earlier.
std::vector<PlacedText> ItemListTexts() {
  constexpr int kRows = 16;
  constexpr int kShownSlots = 2 * kRows;
  std::vector<PlacedText> texts;
  // Slot 17 falls in column 1, row 1, so it lands at x = 220, y = 20.
  for (int i = 0; i < kShownSlots; ++i) {
    const int x = 110 * (i / kRows) + 110;
    const int y = 10 * (i % kRows) + 10;
    const int amount = Game.items[i].amount;
    const std::string count = std::to_string(amount);
    texts.push_back({x, y, 15, 19, std::string(FieldText(Game.items[i].name))});
    texts.push_back({x, y, 14, 19, std::string(amount >= 10 ? 8 : 9, ' ') + count});
  }
  return texts;
}

// The list's own slot drawing, as the open list runs it on every key.
void RedrawAsTheMenusDo() {
  DrawEntries(ItemListSpec());
}

void MemsetBytes(std::int64_t bytes) {
  static std::vector<std::uint8_t> screen(kScreenWidth * kScreenHeight);
  static std::uint8_t colour = 0;
  ++colour;
  for (std::int64_t left = bytes; left > 0;) {
    // 150,000 bytes go as 64,000, 64,000 and 22,000; a count of zero writes nothing.
    const std::int64_t chunk =
        std::min<std::int64_t>(left, static_cast<std::int64_t>(screen.size()));
    std::memset(screen.data(), colour, static_cast<std::size_t>(chunk));
    benchmark::DoNotOptimize(screen.data());
    benchmark::ClobberMemory();
    left -= chunk;
  }
}

void DrawItemListWindow() {
  StartUp();
  DrawFrame(103, 0, 319, 179);
}

}  // namespace bench
