/*
 * Builds the rows for reciprocal and quotient, in a general and a native grade for each precision.
 * `inv` and `div` hold what the grades share, namely names, samplers and twins, and each grade
 * adds its own reference and bound. The native rows differ by type: `float` has a relative bound
 * on a limited range, `double` a bound in ulps and lanes that affect one another.
 */
#include "support/describe.h"

namespace quib::test {
namespace {

template <Floating T>
void add_division(Catalogue& catalogue) {
  const Sampler ordinary = either_sign(logarithmic(1e-3, 1e3));
  // Serves as both twin and model, since IEEE division in T is already correctly rounded; hence
  // `within(exact)`.
  const auto reciprocal = [](T x) { return 1 / x; };
  const auto quotient = [](T x, T y) { return x / y; };
  const auto inv = Describe<T(T)>("inv").ordinary(ordinary).libm(reciprocal);
  const auto div =
      Describe<T(T, T)>("div").named("x", "y").ordinary(ordinary, ordinary).libm(quotient);
  const char* limit = by_precision<T>("2.5", "0.5");

  const auto general = [](const auto& row) { return row.within(exact).slower(inline_twin); };
  catalogue.push_back(general(inv.model(reciprocal)).opencl_limit(limit));
  const auto general_div = div.model(quotient).within(exact).opencl_limit(limit);
  // `general` would mark both precisions as slower, but for `div` that holds in `float` alone.
  catalogue.push_back(by_precision<T>(general_div.slower(inline_twin), general_div));

  // The native bounds allow an error, which has to be measured against more digits than T has, so
  // the reference is MPFR here.
  const auto inv_native = inv.native().mpfr(
      [](mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t mode) { return mpfr_ui_div(r, 1, x, mode); });
  const auto div_native = div.native().mpfr(mpfr_div);
  if constexpr (std::same_as<T, float>) {
    constexpr Wide largest_divisor = 0x1p125;
    constexpr Wide least = 0x1p-125;
    constexpr Wide most = 0x1p127;
    // Below 2^125 a divisor has a reciprocal above 2^-125, clear of the subnormals, which start
    // under 2^-126. Being normal also rules out zero and infinity.
    const auto invertible = [=](const auto& divisor) {
      return both(normal(divisor), below(magnitude(divisor), largest_divisor));
    };
    catalogue.push_back(
        inv_native.within(relative(0x1p-11), invertible(argument<0>(inv))).starts_from_estimate());
    const auto ratio = quotient_magnitude(argument<0>(div), argument<1>(div));
    const Range<T, T> divisible =
        both(invertible(argument<1>(div)), between(above(ratio, least), below(ratio, most)));
    // Quotients on both sides of the ends of that range, of normal numbers.
    const auto at_the_ends = [low = near(least), high = near(most),
                              large = either_sign(logarithmic(2, 0x1p100)),
                              small = either_sign(logarithmic(0x1p-100, 0.5))](Random& random) {
      // The pairing keeps x normal and finite. At the low end y is at least 2, so x = y * 2^-125
      // is about 2^-124 or more; y = 0.25 would give 2^-127, a subnormal. At the high end y is at
      // most 0.5, so x stays near 2^126 or below.
      const bool at_low = random() % 2 == 0;
      const Wide y = (at_low ? large : small)(random);
      return std::tuple<T, T>(static_cast<T>(y * (at_low ? low : high)(random)), static_cast<T>(y));
    };
    catalogue.push_back(div_native.also_jointly(at_the_ends)
                            .within(relative(0x1p-11), divisible)
                            .starts_from_estimate());
  } else {
    const auto not_tiny = [](const auto& divisor) {
      return neither(zero(divisor), subnormal(divisor));
    };
    // Lanes a quarter of the vector apart share a division; a single register is its own group.
    const auto grouped = [](const auto& row) {
      // At width 8, lane 5 shares its division with lanes 1, 3 and 7, so a change to one divisor
      // can alter the results of the other three. A single lane therefore cannot be tested without
      // fixing its group.
      return row
          .own_kernel(at_widths({1, 8, 16}),
                      "four lanes share one division, and at width 1 the four are copies of the "
                      "lane.")
          .depends_on_other_lanes(at_widths({8, 16}),
                                  "the four lanes that share a division are a quarter of the "
                                  "vector apart, lanes i, i + 2, i + 4 and i + 6 at width 8 and "
                                  "i, i + 4, i + 8 and i + 12 at width 16.")
          .remark("At widths 1, 8 and 16 a divisor of ±0 counts as ±2^-1023.")
          .dearer_than_general("here a division costs less than the products that replace it");
    };
    catalogue.push_back(grouped(inv_native.within(ulps(6), not_tiny(argument<0>(inv)))));
    catalogue.push_back(grouped(div_native.within(ulps(6), not_tiny(argument<1>(div)))));
  }
}

const Family division("division", [](Catalogue& catalogue) {
  add_division<float>(catalogue);
  add_division<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
