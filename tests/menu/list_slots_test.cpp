// The slots' count texts: the blanks, then the amount as the number's text, whichever way the
// text is put together (in words for the slots' counts, through memory for any other).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "menu/list_slots.h"

namespace {

TEST(CountTextTest, BlanksThenTheAmountsDigits) {
  struct Case {
    int amount;
    int blanks;
  };
  const Case cases[] = {
      {0, 9},       {7, 9},        {42, 8},       {10, 8},          {12345678, 8},
      {1234567, 9}, {99999999, 8}, {99999999, 9}, {100000000, 8},   {-5, 8},
      {3, 0},       {305, 7},      {15, 16},      {2147483647, 16}, {-2147483647 - 1, 9},
  };
  for (const Case& c : cases) {
    const std::string expected = std::string(c.blanks, ' ') + std::to_string(c.amount);
    EXPECT_EQ(std::string_view(CountText(c.amount, c.blanks)), expected)
        << c.amount << " after " << c.blanks;
  }
}

}  // namespace
