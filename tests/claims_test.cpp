// The words that the report prints for a range bound the same numbers as the range's test.
#include "support/claims.h"

#include <cstdint>  // before mpfr.h, for its intmax_t functions
// clang-format off
#include <mpfr.h>
// clang-format on

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

namespace quib::test {
namespace {

template <class T>
using Limits = std::numeric_limits<T>;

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
  // Of negative limits and zero, and from below.
  EXPECT_EQ(above(argument<0, float>("x"), -1).text, "x > -1");
  EXPECT_EQ(at_most(argument<0, double>("x"), -0.1).text, "x ≤ -0.1");
  EXPECT_EQ(at_least(argument<0, float>("x"), 0).text, "x ≥ 0");
  EXPECT_EQ(above(magnitude(argument<0, float>("x")), 0x1p-124).text, "|x| > 2^-124");
}

TEST(Range, WritesOnlyNumbersThatItCanWriteExactly) {
  EXPECT_EQ(exact_text(0x1p-124), "2^-124");
  EXPECT_EQ(exact_text(-0x1p-124), "-2^-124");
  EXPECT_EQ(exact_text(-8256), "-8256");
  EXPECT_EQ(exact_text(0.375), "0.375");
  EXPECT_THROW(exact_text(0.1), std::invalid_argument);
  EXPECT_EQ(shortest_text(0.1L), "0.1");
  EXPECT_EQ(shortest_text(1.001L - 127), "-125.999");
}

// A limit as the words write it, "8.5e37" or "2^-124", to 256 bits. In binades "2^-125.999" is
// -125.999. No decimal of 21 digits is so close to a float or a double without being it.
void read_limit(mpfr_ptr exact, const std::string& limit, bool in_binades) {
  mpfr_init2(exact, 256);
  if (limit.starts_with("2^") && !in_binades) {
    mpfr_set_ui_2exp(exact, 1, std::stol(limit.substr(2)), MPFR_RNDN);
  } else {
    mpfr_set_str(exact, limit.substr(in_binades ? 2 : 0).c_str(), 10, MPFR_RNDN);
  }
}

// Whether the number x stands to the limit as the words say.
bool as_said(Wide x, const std::string& relation, const std::string& limit, bool in_binades) {
  mpfr_t exact;
  read_limit(exact, limit, in_binades);
  const int order = -mpfr_cmp_ld(exact, x);  // of x against the limit
  mpfr_clear(exact);
  return relation == "≥"   ? order >= 0
         : relation == ">" ? order > 0
         : relation == "≤" ? order <= 0
         : relation == "<" ? order < 0
                           : order != 0;
}

// A range of one quantity, and its test at a value of that quantity.
template <Floating T>
struct Limited {
  std::string text;
  std::function<bool(T)> covers_at;
  bool in_binades = false;
};

// The same limit, taken at each sign of each argument that the quantity drops the sign of.
template <Floating T>
std::vector<Limited<T>> limited() {
  const auto x = argument<0, T>("x");
  const auto size = magnitude(x);
  std::vector<Limited<T>> ranges;
  const auto at = [&](const Range<T>& range) { ranges.push_back({range.text, range.covers}); };
  constexpr T signs[] = {1, -1};
  // |x| = |v| at x = ±v.
  const auto at_magnitude = [&](const Range<T>& range) {
    for (const T sign : signs) {
      ranges.push_back({range.text, [=](T v) { return range.covers(sign * v); }});
    }
  };
  const auto y = argument<0, T, T>("y");
  const auto x_of_two = argument<1, T, T>("x");
  // |y/x| = |v| at y = ±v/2 and x = ±1/2, which a test of |y| alone would miss.
  const auto of_quotient = [&](const Range<T, T>& range) {
    for (const T y_sign : signs) {
      for (const T x_sign : signs) {
        ranges.push_back(
            {range.text, [=](T v) { return range.covers(y_sign * v / 2, x_sign / 2); }});
      }
    }
  };
  // max(|x|, |y|) = |v| where either is ±v and the other ±v/2.
  const auto of_larger = [&](const Range<T, T>& range) {
    for (const T y_sign : signs) {
      for (const T x_sign : signs) {
        ranges.push_back(
            {range.text, [=](T v) { return range.covers(y_sign * v / 2, x_sign * v); }});
        ranges.push_back(
            {range.text, [=](T v) { return range.covers(y_sign * v, x_sign * v / 2); }});
      }
    }
  };
  // x^y = 2^v at x = 2, y = v and at x = 1/2, y = -v.
  const auto of_power = [&](const Range<T, T>& range) {
    ranges.push_back({range.text, [=](T v) { return range.covers(2, v); }, true});
    ranges.push_back({range.text, [=](T v) { return range.covers(0.5, -v); }, true});
  };
  const auto ratio = quotient_magnitude(y, x_of_two);
  const auto larger_size = larger(magnitude(x_of_two), magnitude(y));
  const auto x_to_the_y = power(argument<0, T, T>("x"), argument<1, T, T>("y"));
  at_magnitude(at_least(size, 0x1p-124));
  at_magnitude(above(size, 8256));
  at_magnitude(at_most(size, 87.33654022216797));
  at_magnitude(below(size, 8.5e37));
  at_magnitude(below(size, 28.56L));
  at(at_least(x, 1));
  at(above(x, -1));
  at(at_most(x, -0.1));
  at(below(x, 0x1p127));
  at(above(x, 0));
  at(at_least(x, 0));
  at(other_than(x, 0));
  at(between(above(x, -1), below(x, 0x1p127)));
  at_magnitude(between(at_least(size, 0x1p-124), below(size, 8.5e37)));
  of_quotient(at_least(ratio, 0x1p-124));
  of_quotient(between(above(ratio, 0x1p-125), below(ratio, 0x1p127)));
  of_larger(below(larger_size, 8.5e37));
  of_power(between(above(x_to_the_y, 1.001L - 127), below(x_to_the_y, 127.999L)));
  of_power(at_least(x_to_the_y, -125.5));
  of_power(at_most(x_to_the_y, 3));
  return ranges;
}

// At each limit that the words give, the numbers of type T on both sides of it, and the limit
// itself if it is one, are inside the range exactly where the words say.
template <Floating T>
void expect_limits_as_said() {
  const std::regex clause(R"(^(?:(\S+) (≤|<) )?(.+) (≥|>|≤|<|≠) (\S+)$)");
  constexpr T infinity = std::numeric_limits<T>::infinity();
  for (const Limited<T>& range : limited<T>()) {
    std::smatch words;
    ASSERT_TRUE(std::regex_match(range.text, words, clause)) << range.text;
    // Each limit, with its relation as the quantity has it.
    std::vector<std::pair<std::string, std::string>> limits = {{words[4], words[5]}};
    if (words[1].matched) {
      limits.emplace_back(words[2] == "<" ? ">" : "≥", words[1]);
    }
    const auto inside = [&](T v) {
      bool all = true;
      for (const auto& [relation, limit] : limits) {
        all = all && as_said(v, relation, limit, range.in_binades);
      }
      return all;
    };
    for (const auto& [relation, limit] : limits) {
      mpfr_t exact;
      read_limit(exact, limit, range.in_binades);
      T below_it = 0;
      T above_it = 0;
      if constexpr (std::same_as<T, float>) {
        below_it = mpfr_get_flt(exact, MPFR_RNDD);
        above_it = mpfr_get_flt(exact, MPFR_RNDU);
      } else {
        below_it = mpfr_get_d(exact, MPFR_RNDD);
        above_it = mpfr_get_d(exact, MPFR_RNDU);
      }
      mpfr_clear(exact);
      for (const T v : {std::nextafter(below_it, -infinity), below_it, above_it,
                        std::nextafter(above_it, infinity)}) {
        EXPECT_EQ(range.covers_at(v), inside(v)) << range.text << " at " << v;
      }
    }
  }
}

TEST(Range, TakesInTheNumbersAtItsLimitsAsItsWordsSay) {
  expect_limits_as_said<float>();
  expect_limits_as_said<double>();
}

// The ends of the classes, of either sign: 0, the least subnormal, the largest subnormal, the
// least normal, the largest finite number, an infinity and a NaN.
template <Floating T>
void expect_classes_as_said() {
  using Limits = std::numeric_limits<T>;
  const T ends[] = {0,
                    Limits::denorm_min(),
                    Limits::min() - Limits::denorm_min(),
                    Limits::min(),
                    Limits::max(),
                    Limits::infinity(),
                    Limits::quiet_NaN()};
  const auto x = argument<0, T>("x");
  const struct {
    Range<T> range;
    const char* text;
    const char* inside;  // of the ends above, those inside
  } cases[] = {
      {normal(x), "x normal", "...++.."},
      {subnormal(x), "x subnormal", ".++...."},
      {zero(x), "x zero", "+......"},
      {infinite(x), "x infinite", ".....+."},
      {finite(x), "x finite", "+++++.."},
      {is_not(subnormal(x)), "x not subnormal", "+..++++"},
      {either(normal(x), zero(x)), "x normal or zero", "+..++.."},
      {neither(zero(x), subnormal(x)), "x neither zero nor subnormal", "...++++"},
      {jointly(finite(x), is_not(zero(x))), "x finite and not zero", ".++++.."},
  };
  for (const auto& [range, text, inside] : cases) {
    EXPECT_EQ(range.text, text);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(range.covers(ends[i]), inside[i] == '+') << text << " at " << ends[i];
      EXPECT_EQ(range.covers(-ends[i]), inside[i] == '+') << text << " at " << -ends[i];
    }
  }
}

TEST(Range, SortsTheEndsOfEachClassAsItsWordsSay) {
  expect_classes_as_said<float>();
  expect_classes_as_said<double>();
}

TEST(Range, JoinsRanges) {
  const Range<float> joined = both(x_not_subnormal<float>, magnitude_below<float>(2));
  EXPECT_EQ(joined.text, "x not subnormal, |x| < 2");
  EXPECT_TRUE(joined.covers(-1.5F));
  EXPECT_FALSE(joined.covers(2));
  EXPECT_FALSE(joined.covers(0x1p-140F));

  EXPECT_EQ(x_positive_normal<double>.text, "x normal, x > 0");
  const Range<double> rest = all_other("x", x_positive_normal<double>);
  EXPECT_EQ(rest.text, "all other x");
  EXPECT_FALSE(rest.covers(Limits<double>::min()));
  EXPECT_TRUE(rest.covers(-Limits<double>::min()));
  EXPECT_TRUE(rest.covers(Limits<double>::min() / 2));

  // Of several arguments, by their names, and of a quantity that says how it is worked out.
  const auto y = argument<1, double, int32_t>("y");
  EXPECT_EQ(at_most(magnitude(y), 100).text, "|y| ≤ 100");
  EXPECT_TRUE(at_most(magnitude(y), 100).covers(0.5, -100));
  EXPECT_FALSE(at_most(magnitude(y), 100).covers(0.5, 101));
  EXPECT_EQ(other_than(y, 0).text, "y ≠ 0");
  const auto sum = value<float, float, float>(
      "x*x + y*y", [](float a, float b) { return a * a + b * b; }, "rounded to `float`");
  const Range<float, float> normal_sum = normal(sum);
  EXPECT_EQ(normal_sum.text, "x*x + y*y normal, rounded to `float`");
  EXPECT_TRUE(normal_sum.covers(0x1p-63F, 0));
  EXPECT_FALSE(normal_sum.covers(0x1p-64F, 0));
  EXPECT_THROW(jointly(normal(argument<0, float>("x")), normal(argument<0, float>("y"))),
               std::invalid_argument);
  EXPECT_THROW(between(below(argument<0, float>("x"), 1), above(argument<0, float>("x"), 0)),
               std::invalid_argument);
}

// x^(1/y) for x = 2^-120 and y = ±3 is exactly 2^∓40, and x^y for x = 2 is 2^y.
TEST(Range, DecidesPowersInBinadesExactly) {
  const auto x = argument<0, double, int32_t>("x");
  const auto y = argument<1, double, int32_t>("y");
  const auto root = power(x, y, true);
  EXPECT_EQ(at_least(root, -40).text, "x^(1/y) ≥ 2^-40");
  EXPECT_TRUE(at_least(root, -40).covers(0x1p-120, 3));
  EXPECT_FALSE(above(root, -40).covers(0x1p-120, 3));
  EXPECT_TRUE(above(root, 39.999).covers(0x1p-120, -3));
  EXPECT_FALSE(above(root, 40.001).covers(0x1p-120, -3));
  EXPECT_FALSE(above(root, 0).covers(0.5, 0));
  // Either side of x = 2, y = 127.999 gives a power on either side of 2^127.999.
  const auto real = power(argument<0, double, double>("x"), argument<1, double, double>("y"));
  EXPECT_EQ(below(real, 127.999L).text, "x^y < 2^127.999");
  EXPECT_FALSE(below(real, 127.999L).covers(std::nextafter(2.0, 3.0), 127.999));
  EXPECT_TRUE(below(real, 127.999L).covers(std::nextafter(2.0, 1.0), 127.999));

  // Limits that agree with log2 3 to 60 digits, further than 128 bits can tell them apart.
  const std::string below_it = "1.58496250072115618145373894394781650875981440769248106045575";
  const std::string above_it = below_it.substr(0, below_it.size() - 1) + "6";
  EXPECT_EQ(order_in_binades(3, 1, 1, below_it), std::partial_ordering::greater);
  EXPECT_EQ(order_in_binades(3, 1, 1, above_it), std::partial_ordering::less);
  EXPECT_EQ(order_in_binades(9, 1, 2, below_it), std::partial_ordering::greater);
  EXPECT_EQ(order_in_binades(3, -1, 1, "-" + below_it), std::partial_ordering::less);
  EXPECT_EQ(order_in_binades(3, -1, 1, "-" + above_it), std::partial_ordering::greater);
}

}  // namespace
}  // namespace quib::test
