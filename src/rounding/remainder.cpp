// remainder(x, y) = x - n * y, for the integer n nearest to x / y, ties to even. Exact, and a zero
// has the sign of x. remquo delivers n as well.
#include "frame/integral.h"
#include "rounding/callouts.h"
#include "rounding/short_quotient.h"

namespace quib::rounding {
namespace {

// The divisors end so low that an infinite or NaN x is always too many binades above them.
constexpr ShortQuotientData<float> __ocl_quib_sremainder_data(0x1p-126F, 0x1p116F);
constexpr ShortQuotientData<double> __ocl_quib_dremainder_data(0x1p-1022, 0x1p998);

// A quotient close to a tie may round onto it, and from there to the wrong integer. That leaves
// |r| > |y| / 2, which is tested by doubling r: half of a y in the lowest binade is not exact.
template <Floating T>
struct Remquo {
  using V = Simd<T>;
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sremquo_cout_rare, __ocl_quib_dremquo_cout_rare);

  static FastPath<Two<V, I32>, Mask32> compute(V x, V y) {
    const auto& c = opaque(data_for<T>(__ocl_quib_sremainder_data, __ocl_quib_dremainder_data));
    const V n = nearest_integer<Rounding::nearest_quietly>(x / y, c.shifter);
    const V r = subtract_multiple(x, n, y, c);

    const auto off_by_one = abs(y) < abs(r) + abs(r);
    const V remainder = r - (where(off_by_one, abs(y)) | sign_of(r));
    const V quotient = n + where(off_by_one, (c.one | sign_of(r)) ^ sign_of(y));
    return {
        .value = {remainder | where(remainder == zero<V>(), sign_of(x)), truncate_to_int(quotient)},
        .special = needs_long_division(x, y, c)};
  }
};

template <Floating T>
struct Remainder {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sremainder_cout_rare, __ocl_quib_dremainder_cout_rare);

  static FastPath<Simd<T>, Mask32> compute(Simd<T> x, Simd<T> y) {
    auto both = Remquo<T>::compute(x, y);
    return {.value = both.value.first, .special = both.special};
  }
};

}  // namespace

QUIB_EXPORT(remainderf, Remainder<float>);
QUIB_EXPORT(remainder, Remainder<double>);
QUIB_EXPORT(remquof, Remquo<float>);
QUIB_EXPORT(remquo, Remquo<double>);

}  // namespace quib::rounding
