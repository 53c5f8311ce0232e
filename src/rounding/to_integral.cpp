// ceil, floor, trunc, rint, nearbyint and round.
#include "frame/export.h"
#include "frame/integral.h"

namespace quib::rounding {
namespace {

template <Floating T, Rounding Mode>
struct ToIntegral {
  static Simd<T> compute(Simd<T> x) { return round_to_integral<Mode>(x); }
};

template <Floating T>
struct RoundData {
  Row<T> half = 0.5;
  Row<T> one = 1;
};
constexpr RoundData<float> __ocl_quib_sround_data;
constexpr RoundData<double> __ocl_quib_dround_data;

// Ties go away from zero: a tie that rounding to even took down is taken up again. Adding 1/2 and
// truncating would be wrong just below 1/2, where the sum rounds to 1.
template <Floating T>
struct Round {
  static Simd<T> compute(Simd<T> x) {
    const auto& c = opaque(data_for<T>(__ocl_quib_sround_data, __ocl_quib_dround_data));
    const Simd<T> nearest = round_to_integral<Rounding::nearest_even>(abs(x));
    return (nearest + where(abs(x) - nearest == c.half, c.one)) | sign_of(x);
  }
};

}  // namespace

QUIB_EXPORT(ceilf, ToIntegral<float, Rounding::up>);
QUIB_EXPORT(ceil, ToIntegral<double, Rounding::up>);
QUIB_EXPORT(floorf, ToIntegral<float, Rounding::down>);
QUIB_EXPORT(floor, ToIntegral<double, Rounding::down>);
QUIB_EXPORT(truncf, ToIntegral<float, Rounding::toward_zero>);
QUIB_EXPORT(trunc, ToIntegral<double, Rounding::toward_zero>);
QUIB_EXPORT(rintf, ToIntegral<float, Rounding::nearest>);
QUIB_EXPORT(rint, ToIntegral<double, Rounding::nearest>);
QUIB_EXPORT(nearbyintf, ToIntegral<float, Rounding::nearest_quietly>);
QUIB_EXPORT(nearbyint, ToIntegral<double, Rounding::nearest_quietly>);
QUIB_EXPORT(roundf, Round<float>);
QUIB_EXPORT(round, Round<double>);

}  // namespace quib::rounding
