// DrawText beside its plain definition, over random sequences: each glyph column one vertical
// StyledLine whose style is the column's mask, preceded by its shadow's line one pixel right and
// one down. Each sequence starts from a random font, draws a few texts again and again (so that
// most drawings are cache hits, some share a cache entry, some are too long or hold too many
// pixels to cache) at random places, partly off the surface too, and rewrites a glyph now and
// then; every pixel and the current point must be the plain drawing's after every step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/draw/surface.h"
#include "tests/support/headless_screen.h"
#include "widgets/font.h"

namespace {

constexpr int kGlyphRows = 9;

struct Step {
  std::string text;  // empty with a glyph to rewrite
  Point origin;
  int colour;
  int shadow;
  int code = 0;
  GlyphValues values{};
};

void PlainDrawText(const Step& step) {
  for (std::size_t i = 0; i < step.text.size(); ++i) {
    const auto code = static_cast<unsigned char>(step.text[i]);
    const GlyphValues& values = FontTable()[code < kFirstFontCode ? 0 : code - kFirstFontCode];
    for (int column = 0; column < kGlyphColumns; ++column) {
      const int style = static_cast<std::uint16_t>(static_cast<std::int16_t>(
          std::nearbyint(values[column])));  // the default rounding: halves to even
      const int x = step.origin.x + kGlyphColumns * static_cast<int>(i) + column;
      const int y = step.origin.y;
      if (step.shadow != -1)
        StyledLine(Point{x + 1, y + 1}, Point{x + 1, y + kGlyphRows}, step.shadow, style);
      StyledLine(Point{x, y}, Point{x, y + kGlyphRows - 1}, step.colour, style);
    }
  }
}

struct Sequence {
  std::vector<GlyphValues> font;  // by code - 32
  std::vector<Step> steps;
};

// Sparse masks, so that most texts are few enough pixels to cache; a few halves, which round.
GlyphValues RandomGlyph(std::mt19937& random) {
  std::uniform_int_distribution<int> mask(-32768, 32766);  // a half over it still fits
  GlyphValues values{};
  for (float& value : values) {
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    value = kind < 5 ? 0.0f : static_cast<float>(mask(random)) + (kind == 9 ? 0.5f : 0.0f);
  }
  return values;
}

Sequence RandomSequence(std::mt19937& random) {
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Sequence sequence;
  for (int code = kFirstFontCode; code <= kLastFontCode; ++code)
    sequence.font.push_back(RandomGlyph(random));
  // A few characters, control codes and the top of the range among them, and a few texts of them.
  const std::string alphabet = std::string("\0\x1f AL T\x80\xdb\xff", 10);
  // Enough texts of a few lengths that some of the same length share a cache entry.
  std::vector<std::string> texts(static_cast<std::size_t>(pick(1, 40)));
  for (std::string& text : texts) {
    const int length = pick(0, 9) == 0 ? pick(17, 45) : pick(0, 9) < 6 ? pick(1, 4) : pick(0, 16);
    for (int i = 0; i < length; ++i)
      text.push_back(alphabet[static_cast<std::size_t>(pick(0, alphabet.size() - 1))]);
  }
  const int count = pick(1, 60);
  for (int i = 0; i < count; ++i) {
    Step step;
    if (pick(0, 15) == 0) {
      step.code = pick(kFirstFontCode, kLastFontCode);
      step.values = RandomGlyph(random);
    } else {
      step.text = texts[static_cast<std::size_t>(pick(0, static_cast<int>(texts.size()) - 1))];
      if (step.text.empty()) step.text = std::string(1, 'A');
      step.origin = Point{pick(-20, 330), pick(-12, 205)};
      step.colour = pick(1, 4);
      step.shadow = pick(0, 2) == 0 ? -1 : pick(1, 4);
    }
    sequence.steps.push_back(step);
  }
  return sequence;
}

struct Frame {
  std::vector<std::uint8_t> pixels;
  Point current;
};

std::vector<Frame> FramesOf(const Sequence& sequence, bool plain) {
  for (int code = kFirstFontCode; code <= kLastFontCode; ++code)
    SetGlyphValues(code, sequence.font[code - kFirstFontCode]);
  FilledBox(Point{0, 0}, Point{kScreenWidth - 1, kScreenHeight - 1}, 0);
  std::vector<Frame> frames;
  for (const Step& step : sequence.steps) {
    if (step.text.empty()) {
      SetGlyphValues(step.code, step.values);
    } else if (plain) {
      PlainDrawText(step);
    } else {
      DrawText(step.origin.x, step.origin.y, step.colour, step.shadow, step.text);
    }
    frames.push_back(
        {std::vector<std::uint8_t>(SurfacePixels(), SurfacePixels() + kScreenWidth * kScreenHeight),
         CurrentPoint()});
  }
  return frames;
}

using DrawTextPropertyTest = HeadlessScreenTest;

TEST_F(DrawTextPropertyTest, EveryStepLeavesWhatThePlainColumnsLeave) {
  std::mt19937 random(20270102);
  for (int number = 0; number < 400; ++number) {
    const Sequence sequence = RandomSequence(random);
    const std::vector<Frame> plain = FramesOf(sequence, true);
    const std::vector<Frame> drawn = FramesOf(sequence, false);
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
      const Step& step = sequence.steps[i];
      const bool same = plain[i].pixels == drawn[i].pixels &&
                        plain[i].current.x == drawn[i].current.x &&
                        plain[i].current.y == drawn[i].current.y;
      ASSERT_TRUE(same) << "sequence " << number << ", step " << i << ": "
                        << (step.text.empty() ? "glyph " + std::to_string(step.code) + " rewritten"
                                              : std::to_string(step.text.size()) + " bytes at (" +
                                                    std::to_string(step.origin.x) + "," +
                                                    std::to_string(step.origin.y) + ")");
    }
  }
}

}  // namespace
