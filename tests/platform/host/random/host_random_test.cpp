// The pseudo-random sequence: exact states and values from the start of a run.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/host/host_reset.h"
#include "platform/host/random/random.h"
#include "tests/support/reference_random.h"

namespace {

TEST(NextRandomTest, FirstValuesAndStatesFromTheStart) {
  ResetHost();
  const struct {
    std::uint32_t state;
    float value;
  } expected[] = {{11837123, 0.7055475f}, {8949370, 0.5334240f}, {9722709, 0.5795186f}};
  for (const auto& e : expected) {
    const float value = NextRandom();
    EXPECT_EQ(RandomState(), e.state);
    EXPECT_EQ(value, static_cast<float>(e.state) / 16777216.0f);  // exact, not rounded
    EXPECT_NEAR(value, e.value, 5e-8);
  }
}

// The burst of random characters takes INT(r * 200) + 32 of each value.
TEST(NextRandomTest, FirstCharacterCodesOfTheRandomBurst) {
  ResetHost();
  const int expected[] = {173, 138, 147, 89, 92, 186, 34, 184};
  for (int code : expected) {
    const float value = NextRandom();
    EXPECT_EQ(32 + static_cast<int>(static_cast<double>(value) * 200), code);
    EXPECT_EQ(GlitchCode(RandomState()), code);
  }
}

TEST(NextRandomTest, StaysInRangeAndResetStartsTheSequenceAgain) {
  ResetHost();
  const float first = NextRandom();
  for (int i = 0; i < 100000; ++i) {
    const float value = NextRandom();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    ASSERT_LT(RandomState(), 1u << 24);
  }
  ResetHost();
  EXPECT_EQ(NextRandom(), first);
}

}  // namespace
