// rootn(x, n) = x^(1/n): the root of |x|, with the sign of x for an odd n.
#include "pow/callouts.h"
#include "pow/coarse_power.h"
#include "pow/double_power.h"
#include "pow/float_power.h"
#include "pow/integer_exponent.h"

namespace quib::pow {
namespace {

struct RootnFloatData {
  WordRange base_range = float_base_range;
  Row<float> one = 1;
};
constexpr RootnFloatData __ocl_quib_srootn_data;

// Given the words that hold the sign of x.
Mask32 is_even_root_of_negative(I32 x, I32 n) { return sign_bit(and_not(x, n << 31)); }

// In double, where no root of a normal float leaves the range. Nearly all of the error is that of
// the float 1 / n, times ln |x|. Largest error found: 15.334 ulp.
struct RootnFloat {
  static constexpr auto callout = __ocl_quib_srootn_cout_rare;
  static constexpr float floating_fill = 1;

  static FastPath<F32> compute(F32 x, I32 n) {
    const auto two_lanes = [](F32 base, F32 exponent) {
      return to_float(coarse_power(to_double(base), to_double(exponent)));
    };
    const auto& c = opaque(__ocl_quib_srootn_data);
    const F32 a = abs(x);
    const F32 y = c.one / to_float(n);
    const F32 root = low_halves(two_lanes(a, y), two_lanes(high_halves(a, a), high_halves(y, y)));
    return {.value = root | sign_if_odd(x, n),
            .special =
                c.base_range.excludes(a) | (n == 0) | is_even_root_of_negative(signed_bits(x), n)};
  }
};

// As pown, with 1 / n in two parts and a more careful 2^r: its terms are added from the smallest
// up, with the table's low part. For n = 0 the product is a NaN, and so special. Largest error
// found: 0.509 ulp.
struct RootnDouble {
  static constexpr auto callout = __ocl_quib_drootn_cout_rare;
  static constexpr double floating_fill = 1;

  static FastPath<F64, Mask32> compute(F64 x, I32 n) {
    const auto& c = opaque(__ocl_quib_dpow_data);
    const HiLo<F64> y = split_reciprocal(to_double(n), c.one, c.split_factor);
    auto [scale, index, r, special] = reduce_power(abs(x), y, y.hi);
    auto [hi, lo] = Entries(pow_exp2_double_table, index).adjacent<2>(&PowExp2Entry<double>::hi);

    const auto& [b5, b4, b3, b2, b1] = c.exp2_polynomial;
    const F64 r2 = r * r;
    const F64 quartic = (b5 * r + b4) * (r2 * r2);
    const F64 quadratic = (b3 * r + b2) * r2;
    const F64 linear = b1 * r;
    const F64 root = ((((quartic * hi + lo) + quadratic * hi) + linear * hi) + hi) * scale;
    return {.value = root | sign_if_odd(x, n),
            .special = special | is_even_root_of_negative(high_words(x), n)};
  }
};

}  // namespace

QUIB_EXPORT(rootnf, RootnFloat);
QUIB_EXPORT(rootn, RootnDouble);

}  // namespace quib::pow
