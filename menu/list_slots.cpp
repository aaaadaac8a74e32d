// The slot layout, and what the item and magic lists' uses draw on a slot.
#include "menu/list_slots.h"

#include <cstdint>

#include "platform/display.h"
#include "platform/host/numbers.h"
#include "platform/host/random.h"
#include "widgets/colours.h"
#include "widgets/font.h"

namespace {

constexpr int kColumnWidth = 110;
constexpr int kRowHeight = 10;
constexpr char kSolidBlock = static_cast<char>(219);
constexpr int kGlitchFrames = 10;
constexpr int kGlitchFirstCode = 32;
constexpr int kGlitchCodeRange = 200;

// Blanks are transparent, so only the solid blocks paint in the background colour.
void DrawBlankingText(SlotPlace slot, const std::string& text) {
  DrawText(slot.x, slot.y, kBackgroundColour, kNoShadow, text);
}

void BlankNameCells(SlotPlace slot) {
  DrawBlankingText(slot, std::string(kNameWidth, kSolidBlock));
}

}  // namespace

SlotPlace SlotOfTableRow(int i, int rows_per_column) {
  return SlotPlace{kColumnWidth * (i / rows_per_column) + kColumnWidth,
                   kRowHeight * (i % rows_per_column) + kRowHeight};
}

std::string CountText(int amount, int blanks) {
  return Blanks(blanks) + LeftTrim(NumberText(amount));
}

void BlankCountCells(SlotPlace slot) {
  DrawBlankingText(slot, std::string(8, ' ') + std::string(2, kSolidBlock));
}

void ShowRefusedUse(SlotPlace slot, const EntryRecord& entry) {
  GlitchEffect(slot.x, slot.y);
  BlankNameCells(slot);
  DrawText(slot.x, slot.y, kTextColour, kShadowColour, FieldText(entry.name));
}

// The state is 24 bits, so x * 200 / 2^24 is taken in whole numbers and is exact.
void GlitchEffect(int x, int y) {
  for (int frame = 0; frame < kGlitchFrames; ++frame) {
    std::string text(kNameWidth, ' ');
    for (char& glyph : text) {
      NextRandom();
      const std::uint64_t state = RandomState();
      glyph = static_cast<char>(kGlitchFirstCode + ((state * kGlitchCodeRange) >> 24));
    }
    DrawText(x, y, kTextColour, kNoShadow, text);
    AnimationStepDrawn(Animation::kBurst, frame + 1, kGlitchFrames);
  }
}
