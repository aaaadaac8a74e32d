// The icon drawn in the built-in font whatever font was loaded and drawn with before it: the
// glyphs converted from another font must not stand in for the built-in one's.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/support/headless_screen.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_dir.h"
#include "widgets/colours.h"
#include "widgets/font.h"
#include "widgets/icon_art.h"

namespace {

int PixelsDiffering(const Screen& a, const Screen& b) {
  int differing = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
  return differing;
}

using IconArtTest = HeadlessScreenTest;

// A font whose every glyph is a solid cell is loaded and its "F" drawn, between two drawings of
// the icon, whose letter is an "F" too.
TEST_F(IconArtTest, TheIconIsTheSameAfterAnotherFontWasLoadedAndDrawn) {
  DrawIconArt();
  const Screen first = CaptureScreen();
  ScratchDir folder;
  std::string solid;
  for (int i = 0; i < kFontNumbers; ++i) solid += "-128\r\n";
  UseFontFile(WriteFile(folder / kFontFileName, solid).string());
  LoadFont();
  DrawText(0, 0, kTextColour, kShadowColour, "F");
  DrawIconArt();
  EXPECT_EQ(PixelsDiffering(CaptureScreen(), first), 0);
}

}  // namespace
