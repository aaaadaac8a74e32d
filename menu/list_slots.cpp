// The slot layout, and what the item and magic lists' uses draw on a slot.
#include "menu/list_slots.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/display.h"
#include "platform/host/numbers/numbers.h"
#include "platform/host/random/random.h"
#include "widgets/colours.h"
#include "widgets/font.h"

namespace {

constexpr char kSolidBlock = static_cast<char>(219);
constexpr int kGlitchFrames = 10;
constexpr int kGlitchFirstCode = 32;
constexpr int kGlitchCodeRange = 200;

// Blanks are transparent, so only the solid blocks paint in the background colour.
void DrawBlankingText(SlotPlace slot, std::string_view text) {
  DrawText(slot.x, slot.y, kBackgroundColour, kNoShadow, text);
}

void BlankNameCells(SlotPlace slot) {
  static constexpr std::array<char, kNameWidth> kBlocks = [] {
    std::array<char, kNameWidth> blocks{};
    blocks.fill(kSolidBlock);
    return blocks;
  }();
  DrawBlankingText(slot, std::string_view(kBlocks.data(), kBlocks.size()));
}

}  // namespace

CountText::CountText(int amount, int blanks) {
  if (blanks < 0) Blanks(blanks);
  const std::size_t leading = static_cast<std::size_t>(std::min(blanks, kMostBlanks));
  // All the blanks there can be in one fixed copy, cheaper than a fill of a varying length.
  static constexpr char kBlanks[kMostBlanks + 1] = "                ";
  static_assert(sizeof kBlanks == kMostBlanks + 1);
  std::memcpy(cells_.data(), kBlanks, kMostBlanks);
  const auto [end, error] =
      std::to_chars(cells_.data() + leading, cells_.data() + cells_.size(), amount);
  length_ = error == std::errc{} ? static_cast<std::size_t>(end - cells_.data()) : leading;
}

void BlankCountCells(SlotPlace slot) {
  static constexpr char kCountCells[] = {' ', ' ', ' ', ' ',         ' ',
                                         ' ', ' ', ' ', kSolidBlock, kSolidBlock};
  DrawBlankingText(slot, std::string_view(kCountCells, sizeof kCountCells));
}

void ShowRefusedUse(SlotPlace slot, const EntryRecord& entry) {
  GlitchEffect(slot.x, slot.y);
  BlankNameCells(slot);
  DrawText(slot.x, slot.y, kTextColour, kShadowColour, FieldText(entry.name));
}

// The state is 24 bits, so x * 200 / 2^24 is taken in whole numbers and is exact.
void GlitchEffect(int x, int y) {
  for (int frame = 0; frame < kGlitchFrames; ++frame) {
    std::array<char, kNameWidth> text;
    for (char& glyph : text) {
      NextRandom();
      const std::uint64_t state = RandomState();
      glyph = static_cast<char>(kGlitchFirstCode + ((state * kGlitchCodeRange) >> 24));
    }
    DrawText(x, y, kTextColour, kNoShadow, std::string_view(text.data(), text.size()));
    AnimationStepDrawn(Animation::kBurst, frame + 1, kGlitchFrames);
  }
}
