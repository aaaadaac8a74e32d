// The icon's letter is drawn in the built-in font, as the font file may be missing when it is
// drawn; the program's run loads the font file over it.
#include "widgets/icon_art.h"

#include <cstdint>

#include "platform/draw/built_in_font.h"
#include "platform/draw/surface.h"
#include "widgets/colours.h"
#include "widgets/font.h"
#include "widgets/frame.h"
#include "widgets/pointer.h"

static_assert(kLargeIconArt.side == kWindowIconSide);

namespace {

static_assert(kBuiltInFirstCode == kFirstFontCode && kBuiltInCodes == kFontCodes &&
              kBuiltInColumns == kGlyphColumns);

// Each mask as the signed 16-bit value the font file would hold for it.
void UseBuiltInFont() {
  for (int index = 0; index < kBuiltInCodes; ++index) {
    GlyphValues values{};
    for (int column = 0; column < kBuiltInColumns; ++column)
      values[column] = static_cast<std::int16_t>(kBuiltInFontMasks[index][column]);
    SetGlyphValues(kFirstFontCode + index, values);
  }
}

}  // namespace

void DrawIconArt() {
  UseBuiltInFont();
  FilledBox(Point{0, 0}, Point{kScreenWidth - 1, kScreenHeight - 1}, kBackgroundColour);
  DrawFrame(kSmallIconArt.left, 0, kSmallIconArt.left + kSmallIconArt.side - 1,
            kSmallIconArt.side - 1);
  DrawPointer(kSmallIconArt.left + 8, 8, kShowPointer);
  DrawFrame(kLargeIconArt.left, 0, kLargeIconArt.left + kLargeIconArt.side - 1,
            kLargeIconArt.side - 1);
  DrawText(kLargeIconArt.left + 8, 11, kTextColour, kShadowColour, "F");
  DrawPointer(kLargeIconArt.left + 22, 15, kShowPointer);
}

WindowIcon DrawWindowIcon() {
  ModeSet();
  DrawIconArt();
  WindowIcon icon{};
  for (int y = 0; y < kWindowIconSide; ++y)
    for (int x = 0; x < kWindowIconSide; ++x)
      icon[y * kWindowIconSide + x] = PixelAt(kLargeIconArt.left + x, y);
  return icon;
}
