// The cues' tones: a wrap higher than a refusal, the top row an octave above the bottom, the left
// column louder on the left and the right column on the right, a single column in the middle, and
// a tone that starts and ends at silence.
#include "platform/speech/cue_tone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kRate = 44'100;

// The sum of squares of one channel (0 left, 1 right).
double Energy(const std::vector<std::int16_t>& samples, int channel) {
  double sum = 0;
  for (std::size_t i = channel; i < samples.size(); i += 2) sum += double(samples[i]) * samples[i];
  return sum;
}

// Sign changes on the left channel a second: twice the frequency of a pure tone.
double CrossingsPerSecond(const std::vector<std::int16_t>& samples) {
  int crossings = 0;
  for (std::size_t i = 2; i < samples.size(); i += 2)
    if ((samples[i - 2] < 0) != (samples[i] < 0)) ++crossings;
  return crossings * 1000.0 / kCueMilliseconds;
}

TEST(CueToneTest, PitchFollowsTheRowAndPanTheColumn) {
  const PointerPlace top_left{1, 16, 1, 2}, bottom_left{16, 16, 1, 2}, top_right{1, 16, 2, 2};
  const auto top = CueSamples(CueKind::kWrap, top_left, kRate);
  const auto bottom = CueSamples(CueKind::kWrap, bottom_left, kRate);
  ASSERT_EQ(top.size(), 2u * kRate * kCueMilliseconds / 1000);
  EXPECT_NEAR(CrossingsPerSecond(top) / 2, 880, 30);
  EXPECT_NEAR(CrossingsPerSecond(bottom) / 2, 440, 30);
  EXPECT_LT(CuePitch(CueKind::kRefusal, top_left), CuePitch(CueKind::kWrap, bottom_left));
  EXPECT_GT(Energy(top, 0), 4 * Energy(top, 1));
  const auto right = CueSamples(CueKind::kRefusal, top_right, kRate);
  EXPECT_GT(Energy(right, 1), 4 * Energy(right, 0));
  const auto middle = CueSamples(CueKind::kWrap, PointerPlace{3, 6, 1, 1}, kRate);
  EXPECT_NEAR(Energy(middle, 0), Energy(middle, 1), Energy(middle, 0) * 0.01);
  for (const auto& tone : {top, right}) {
    EXPECT_LE(std::abs(tone.front()), 1);
    EXPECT_LE(std::abs(tone.back()), 1);
  }
  EXPECT_TRUE(CueSamples(CueKind::kNone, top_left, kRate).empty());
}

}  // namespace
