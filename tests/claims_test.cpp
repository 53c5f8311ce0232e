// The words that the report prints for a range bound the same numbers as the range's test.
#include "support/claims.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace quib::test {
namespace {

// Each decimal was checked in exact arithmetic against the limit and the next number of its type.
TEST(Range, WordsALimitForTheNumbersOfItsType) {
  // No decimal of seven digits lies between this float and the next.
  EXPECT_EQ(magnitude_at_most<float>(87.33654022216797).text, "|x| ≤ 87.336541");
  // The double before 708.39599609375.
  EXPECT_EQ(magnitude_at_most<double>(708.3959960937499).text, "|x| < 708.39599609375");
  // The float nearest 8.5e37 is below it, so |x| < 8.5e37 takes it in.
  EXPECT_EQ(magnitude_below<float>(8.5e37).text, "|x| < 8.5e37");
  // As a long double 28.56 is above the double nearest it, which is below 28.56; as a double it is
  // that double, which |x| < 28.56 would take in.
  EXPECT_EQ(magnitude_below<double>(28.56L).text, "|x| < 28.56");
  EXPECT_EQ(magnitude_below<double>(28.56).text, "|x| < 28.559999999999998");
  EXPECT_EQ(magnitude_below<double>(0x1p1022).text, "|x| < 2^1022");
  EXPECT_EQ(magnitude_at_most<float>(1.6e9).text, "|x| ≤ 1.6e9");
}

TEST(Range, WritesOnlyNumbersThatItCanWriteExactly) {
  EXPECT_EQ(exact_text(0x1p-124), "2^-124");
  EXPECT_EQ(exact_text(-8256), "-8256");
  EXPECT_EQ(exact_text(0.375), "0.375");
  EXPECT_THROW(exact_text(0.1), std::invalid_argument);
}

TEST(Range, JoinsTwoRanges) {
  const Range<float> joined = both(x_not_subnormal<float>, magnitude_below<float>(2));
  EXPECT_EQ(joined.text, "x not subnormal, |x| < 2");
  EXPECT_TRUE(joined.covers(-1.5F));
  EXPECT_FALSE(joined.covers(2));
  EXPECT_FALSE(joined.covers(0x1p-140F));
}

}  // namespace
}  // namespace quib::test
