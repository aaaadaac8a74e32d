// font-sheet OUT.png: every glyph of "scr13.fnt" (from the current directory) drawn the way the
// menus draw text, white with a one-pixel shadow on the background blue, written as a PNG. It
// draws on the headless display, so it needs no window.
#include <iostream>
#include <string>

#include "platform/draw/surface.h"
#include "platform/picture/surface_png.h"
#include "widgets/colours.h"
#include "widgets/font.h"

namespace {

constexpr int kLabelColour = kCountColour;  // the yellow of the menus' counts
constexpr int kGlyphsPerRow = 16;
constexpr int kGridLeft = 36;
constexpr int kGridTop = 12;
constexpr int kColumnPitch = 17;
constexpr int kRowPitch = 11;
constexpr int kSampleTop = 168;
constexpr int kSamplePitch = 10;
constexpr int kBoxesLeft = 228;
constexpr int kGlyphHeight = 9;

void DrawColumnHeader() {
  for (int offset = 0; offset < kGlyphsPerRow; ++offset) {
    const char digit = "0123456789ABCDEF"[offset];
    DrawText(kGridLeft + offset * kColumnPitch, 1, kLabelColour, kShadowColour,
             std::string(1, digit));
  }
}

// One row per 16 codes, labelled with its first code in decimal.
void DrawGlyphGrid() {
  for (int first = kFirstFontCode; first <= kLastFontCode; first += kGlyphsPerRow) {
    const int y = kGridTop + (first - kFirstFontCode) / kGlyphsPerRow * kRowPitch;
    DrawText(4, y, kLabelColour, kShadowColour, std::to_string(first));
    for (int offset = 0; offset < kGlyphsPerRow && first + offset <= kLastFontCode; ++offset) {
      const std::string glyph(1, static_cast<char>(first + offset));
      DrawText(kGridLeft + offset * kColumnPitch, y, kTextColour, kShadowColour, glyph);
    }
  }
}

// Lines the menus show, to judge the letters in words rather than one by one.
void DrawSamples() {
  constexpr const char* kSamples[] = {"MP Remaining:  300/  320", "Revives dead party members",
                                      "Potion 10  Pearl 5  Level A Fire Spell"};
  int y = kSampleTop;
  for (const char* sample : kSamples) {
    DrawText(4, y, kTextColour, kShadowColour, sample);
    y += kSamplePitch;
  }
}

// Two small boxes of line glyphs set edge to edge, to show that the lines join across cells.
void DrawJoinedBoxes() {
  const std::string top = {'\xC9', '\xCD', '\xCB', '\xCD', '\xBB', ' ',
                           '\xDA', '\xC4', '\xC2', '\xC4', '\xBF'};
  const std::string bottom = {'\xC8', '\xCD', '\xCA', '\xCD', '\xBC', ' ',
                              '\xC0', '\xC4', '\xC1', '\xC4', '\xD9'};
  DrawText(kBoxesLeft, kSampleTop, kTextColour, kShadowColour, top);
  DrawText(kBoxesLeft, kSampleTop + kGlyphHeight, kTextColour, kShadowColour, bottom);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: font-sheet OUT.png   (reads scr13.fnt from the current directory)\n";
    return 2;
  }
  ModeSet();
  LoadFont();
  FilledBox(Point{0, 0}, Point{kScreenWidth - 1, kScreenHeight - 1}, kBackgroundColour);
  DrawColumnHeader();
  DrawGlyphGrid();
  DrawSamples();
  DrawJoinedBoxes();
  std::string error;
  if (!WriteSurfacePng(argv[1], &error)) {
    std::cerr << "font-sheet: " << error << "\n";
    return 1;
  }
  return 0;
}
