// DrawText on the real surface with a small hand-made font: exact pixels of ink and shadow, the
// order of the two, blanks, repeat drawing and erasing, a mask that overflows when drawn, and
// texts told apart from the cached ones however many there are and whatever came before them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/draw/surface.h"
#include "platform/host/lifetime/ending.h"
#include "tests/support/body_end.h"
#include "tests/support/headless_screen.h"
#include "widgets/font.h"
#include "widgets/text.h"

namespace {

constexpr int kInk = 15;
constexpr int kShadow = 19;
constexpr int kBackground = 33;

constexpr float kFullColumn = -128;               // bits 15 to 7: all nine rows
constexpr float kTopRow = -32768;                 // bit 15
constexpr float kBottomRow = 128;                 // bit 7
constexpr float kSecondRowByRounding = 16383.5f;  // rounds half to even to 16384, bit 14

// Glyphs written through the font's own writer, as any change of the font must be.
void FillGlyph(unsigned char code, float value) {
  GlyphValues values;
  values.fill(value);
  SetGlyphValues(code, values);
}

void SetColumn(unsigned char code, int column, float value) {
  GlyphValues values = FontTable()[code - kFirstFontCode];
  values[column] = value;
  SetGlyphValues(code, values);
}

// "L": a full left column and a bottom row. "T": a top row and a full fourth column.
void MakeTestFont() {
  FillGlyph('L', kBottomRow);
  SetColumn('L', 0, kFullColumn);
  FillGlyph('T', kTopRow);
  SetColumn('T', 3, kFullColumn);
  FillGlyph(219, kFullColumn);
}

// The pixels of a rectangle as text: '.' untouched, '#' ink, 's' shadow, ' ' background.
std::vector<std::string> Picture(int left, int top, int width, int height) {
  std::vector<std::string> rows;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) {
      const int pixel = PixelAt(x, y);
      row.push_back(pixel == 0             ? '.'
                    : pixel == kInk        ? '#'
                    : pixel == kShadow     ? 's'
                    : pixel == kBackground ? ' '
                                           : '?');
    }
    rows.push_back(row);
  }
  return rows;
}

void ClearScreen() {
  FilledBox(Point{0, 0}, Point{kScreenWidth - 1, kScreenHeight - 1}, 0);
}

std::vector<std::uint8_t> Screen() {
  return {SurfacePixels(), SurfacePixels() + kScreenWidth * kScreenHeight};
}

class DrawTextTest : public HeadlessScreenTest {
 protected:
  void SetUp() override {
    HeadlessScreenTest::SetUp();
    MakeTestFont();
  }
};

TEST_F(DrawTextTest, DrawsEachColumnWithItsShadowJustBeforeIt) {
  DrawText(10, 20, kInk, kShadow, "LT");
  // The shadow reaches one pixel right and one down. Each column's ink covers the shadow of the
  // column before it (L's bottom row at x 11, T's stem at x 21), and the last shadow stays.
  const std::vector<std::string> expected = {
      "...................",  // y 19
      ".#.......########..",  // y 20
      ".#s.......ss#sssss.", ".#s.........#s.....", ".#s.........#s.....", ".#s.........#s.....",
      ".#s.........#s.....", ".#s.........#s.....", ".#s.........#s.....",
      ".########...#s.....",  // y 28
      "..ssssssss...s.....",  // y 29
      "...................",  // y 30
  };
  EXPECT_EQ(Picture(9, 19, 19, 12), expected);
}

TEST_F(DrawTextTest, ShadowWidensThePictureByOnePixelRightAndDown) {
  const std::string blocks = "\xdb\xdb";
  DrawText(40, 50, kInk, -1, blocks);
  std::vector<std::string> inked(11, "..................");
  for (int row = 1; row <= 9; ++row) inked[row].replace(1, 16, 16, '#');
  EXPECT_EQ(Picture(39, 49, 18, 11), inked);

  ClearScreen();
  DrawText(40, 50, kInk, kShadow, blocks);
  std::vector<std::string> shadowed = inked;
  for (int row = 2; row <= 10; ++row) shadowed[row][17] = 's';
  shadowed[10].replace(2, 16, 16, 's');
  EXPECT_EQ(Picture(39, 49, 18, 11), shadowed);
}

TEST_F(DrawTextTest, MasksAreRoundedHalfToEven) {
  FillGlyph('r', 0);
  SetColumn('r', 0, kSecondRowByRounding);
  DrawText(0, 0, kInk, -1, "r");
  EXPECT_EQ(Picture(0, 0, 2, 4), (std::vector<std::string>{"..", "#.", "..", ".."}));
}

TEST_F(DrawTextTest, PositionIsRoundedOnceForTheWholeText) {
  DrawText(10, 20, kInk, kShadow, "LT");
  const auto at_whole = Screen();
  ClearScreen();
  DrawText(10.5, 19.5, kInk, kShadow, "LT");  // both halves go to the even neighbour
  EXPECT_EQ(Screen(), at_whole);
}

TEST_F(DrawTextTest, ControlCodesDrawAsTheBlankGlyph) {
  // A visible blank glyph shows that code 0 is drawn as code 32 rather than skipped.
  FillGlyph(' ', kTopRow);
  DrawText(0, 0, kInk, kShadow, " ");
  const auto blank = Picture(0, 0, 10, 11);
  for (char code : {'\0', '\x01', '\x1f'}) {
    ClearScreen();
    DrawText(0, 0, kInk, kShadow, std::string(1, code));
    EXPECT_EQ(Picture(0, 0, 10, 11), blank) << "code " << int(code);
  }
  EXPECT_EQ(blank[0], "########..");
}

TEST_F(DrawTextTest, BlanksAndEmptyTextLeaveTheScreenAsItWas) {
  FilledBox(Point{0, 0}, Point{319, 199}, kBackground);
  const auto before = Screen();
  DrawText(8, 8, kInk, kShadow, "");
  DrawText(8, 8, kInk, kShadow, std::string("  \0\0", 4));
  EXPECT_EQ(Screen(), before);
}

TEST_F(DrawTextTest, DrawingTwiceGivesTheSamePicture) {
  FilledBox(Point{0, 0}, Point{319, 199}, kBackground);
  DrawText(30, 40, kInk, kShadow, "LT L");
  const auto once = Screen();
  DrawText(30, 40, kInk, kShadow, "LT L");
  EXPECT_EQ(Screen(), once);
}

TEST_F(DrawTextTest, BackgroundColourWithoutShadowErasesOnlyTheInk) {
  FilledBox(Point{0, 0}, Point{319, 199}, kBackground);
  DrawText(30, 40, kInk, kShadow, "LT");
  auto expected = Screen();
  for (auto& pixel : expected)
    if (pixel == kInk) pixel = kBackground;
  DrawText(30, 40, kBackground, -1, "LT");
  EXPECT_EQ(Screen(), expected);
}

TEST_F(DrawTextTest, MaskOutOfRangeOverflowsWhenItsCharacterIsDrawn) {
  SetColumn('L', 3, 40000);
  DrawText(0, 0, kInk, kShadow, "T");  // other characters are unaffected
  const BodyEnd end = EndOf([] { DrawText(0, 20, kInk, kShadow, "L"); });
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(ReportBeforePlace(end), "\r\nOverflow");
  // The columns before the failing one were drawn; the failing one and its shadow were not.
  EXPECT_EQ(Picture(0, 28, 5, 2), (std::vector<std::string>{"###..", ".sss."}));
  EXPECT_EQ(CurrentPoint().x, 2);
  EXPECT_EQ(CurrentPoint().y, 28);
}

// The current point ends where the last column's line ends, whether that column is ink or blank,
// and a failure leaves it at the end of the last line drawn before it, blank ones included.
TEST_F(DrawTextTest, CurrentPointEndsAtTheLastColumnLineDrawn) {
  const struct {
    const char* name;
    void (*draw)();
    bool fails;
    Point end;
  } cases[] = {
      {"ink last", [] { DrawText(10, 20, kInk, kShadow, " L"); }, false, {25, 28}},
      {"blank last", [] { DrawText(10, 20, kInk, kShadow, "L  "); }, false, {33, 28}},
      {"all blank, no shadow", [] { DrawText(10, 20, kInk, -1, "  "); }, false, {25, 28}},
      {"fails in column 0 after blanks",
       [] {
         SetColumn('T', 0, -40000);
         DrawText(10, 20, kInk, kShadow, "  T");
       },
       true,
       {25, 28}},
      {"fails on a first drawing after the table changed",
       [] {
         DrawText(10, 20, kInk, kShadow, "T");
         SetColumn('T', 1, 32767.5f);
         DrawText(50, 20, kInk, kShadow, "T");
       },
       true,
       {50, 28}},
      // Past 16 bits even a blank column fails, at the shadow of the column reaching x 32768.
      {"blank columns beyond 16 bits",
       [] { DrawText(32752, 0, kInk, kShadow, "  "); },
       true,
       {32766, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFont();
    MakeTestFont();
    const BodyEnd end = EndOf(c.draw);
    EXPECT_EQ(end.status, c.fails ? 1 : -1);
    if (c.fails) {
      EXPECT_EQ(ReportBeforePlace(end), "\r\nOverflow");
    }
    EXPECT_EQ(CurrentPoint().x, c.end.x);
    EXPECT_EQ(CurrentPoint().y, c.end.y);
    ResetEnding();  // the next case's failure reports afresh
  }
}

// Cut at the surface's edges, text keeps exactly the pixels it has on the surface.
TEST_F(DrawTextTest, TextPartlyOffTheSurfaceKeepsItsVisiblePixels) {
  DrawText(10, 20, kInk, kShadow, "LT");
  const auto whole = Picture(10, 20, 10, 9);
  ClearScreen();
  DrawText(310, 191, kInk, kShadow, "LT");
  EXPECT_EQ(Picture(310, 191, 10, 9), whole);
  int inked = 0;
  for (std::uint8_t pixel : Screen()) inked += pixel != 0;
  int inked_in_whole = 0;
  for (const std::string& row : whole)
    for (char cell : row) inked_in_whole += cell != '.';
  EXPECT_EQ(inked, inked_in_whole);
}

// The screen after drawing `text` at (0, 0) on a clear screen; `afresh` empties the text cache
// first, so its pixels are put together from the glyphs again.
std::vector<std::uint8_t> DrawnAlone(const std::string& text, bool afresh) {
  if (afresh) ClearTextCache();
  ClearScreen();
  DrawText(0, 0, kInk, kShadow, text);
  return Screen();
}

// A cached text is found by its bytes: among texts cached side by side (blanks with one "L" in
// each place, at each length a text is cached at), each is drawn as itself, never as another of
// its length that shares its cache entry.
TEST_F(DrawTextTest, TextsDifferingInOneByteAreNotTakenForEachOther) {
  std::vector<std::string> texts;
  for (const std::size_t length : {1, 2, 3, 4, 5, 7, 8, 9, 10, 15, 16, 17, 24, 30, 39, 40}) {
    texts.emplace_back(length, ' ');
    for (std::size_t at = 0; at < length; ++at) {
      texts.emplace_back(length, ' ');
      texts.back()[at] = 'L';
    }
  }
  std::vector<std::vector<std::uint8_t>> alone;
  for (const std::string& text : texts) alone.push_back(DrawnAlone(text, true));
  for (const std::string& text : texts) DrawnAlone(text, false);  // all cached together
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(DrawnAlone(texts[i], false), alone[i]) << "\"" << texts[i] << "\"";
}

// More texts than the cache holds: the first ones are replaced and put together again, and none
// is drawn with another's pixels.
TEST_F(DrawTextTest, TextsBeyondWhatTheCacheHoldsStillDrawAsThemselves) {
  const auto text_of = [](int n) {
    std::string text(12, 'L');
    for (int bit = 0; bit < 12; ++bit)
      if ((n >> bit & 1) != 0) text[bit] = 'T';
    return text;
  };
  std::vector<std::vector<std::uint8_t>> first;
  for (int n = 0; n < 8; ++n) first.push_back(DrawnAlone(text_of(n), true));
  for (int n = 8; n < 600; ++n) DrawnAlone(text_of(n), false);
  for (int n = 0; n < 8; ++n) EXPECT_EQ(DrawnAlone(text_of(n), false), first[n]) << n;
  const std::vector<std::uint8_t> last = DrawnAlone(text_of(599), true);
  DrawnAlone(text_of(598), false);
  EXPECT_EQ(DrawnAlone(text_of(599), false), last);
}

}  // namespace
