// The slot layout, and what the item and magic lists' uses draw on a slot.
#include "menu/list_slots.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The slots' counts (8 or 9 blanks, at most 8 digits) are put together in two words, the first
// character lowest as a little-endian store puts it, and stored a word at a time, which drawing
// the text then reads back whole; any other count is written out through memory.
CountText::CountText(int amount, int blanks) {
  if (blanks < 0) Blanks(blanks);
  const std::size_t leading = static_cast<std::size_t>(std::min(blanks, kMostBlanks));
  constexpr std::uint64_t kBlankWord = 0x2020202020202020u;
  if (std::endian::native == std::endian::little && leading >= 8 && amount >= 0 &&
      amount < 100000000) {
    std::uint64_t digits = 0;  // the first digit in the lowest byte
    std::size_t count = 0;
    for (auto left = static_cast<unsigned>(amount); count == 0 || left != 0; left /= 10, ++count)
      digits = digits << 8 | ('0' + left % 10);
    if (leading + count <= 16) {
      const std::size_t shift = 8 * (leading - 8);
      const std::uint64_t kept = count == 8 ? 0 : ~std::uint64_t{0} << (8 * count);
      const std::uint64_t words[2] = {kBlankWord,
                                      (kBlankWord & ~(~kept << shift)) | digits << shift};
      std::memcpy(cells_.data(), words, sizeof words);
      length_ = leading + count;
      return;
    }
  }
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
