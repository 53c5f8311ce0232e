// modf and fract: the fractional part, and through a pointer the integral part.
#include "frame/export.h"
#include "frame/integral.h"
#include "frame/operands.h"
#include "rounding/callouts.h"

namespace quib::rounding {
namespace {

// A zero or an infinity is all integral part, and a NaN is both parts. For any other x the fast
// path's values stand.
template <Floating T>
cout_status split_special(T x, T* fraction, T* integral) {
  if (is_zero(x) || !is_finite(x)) {
    *integral = quieted(x);
    *fraction = is_nan(x) ? *integral : copy_sign(T{0}, x);
  }
  return cout_ok;
}

// x - trunc(x), which is exact. Both parts have the sign of x.
template <Floating T>
struct Modf {
  using V = Simd<T>;
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_smodf_cout_rare, __ocl_quib_dmodf_cout_rare);

  static FastPath<Two<V, V>, Mask32> compute(V x) {
    const V integral = round_to_integral<Rounding::toward_zero>(x);
    return {.value = {(x - integral) | sign_of(x), integral}, .special = is_not_finite(x)};
  }
};

template <Floating T>
struct FractData {
  Row<T> below_one = by_precision<T>(0x1.fffffep-1F, 0x1.fffffffffffffp-1);
};
constexpr FractData<float> __ocl_quib_sfract_data;
constexpr FractData<double> __ocl_quib_dfract_data;

// x - floor(x), kept below 1: for a tiny negative x the difference rounds to 1.
template <Floating T>
struct Fract {
  using V = Simd<T>;
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sfract_cout_rare, __ocl_quib_dfract_cout_rare);

  static FastPath<Two<V, V>, Mask32> compute(V x) {
    const auto& c = opaque(data_for<T>(__ocl_quib_sfract_data, __ocl_quib_dfract_data));
    const V floor = round_to_integral<Rounding::down>(x);
    return {.value = {min(x - floor, c.below_one), floor},
            .special = same_bits(abs(x), zero<V>()) | is_not_finite(x)};
  }
};

}  // namespace

extern "C" cout_status __ocl_quib_smodf_cout_rare(const float* x, float* fraction,
                                                  float* integral) {
  return split_special(*x, fraction, integral);
}

extern "C" cout_status __ocl_quib_dmodf_cout_rare(const double* x, double* fraction,
                                                  double* integral) {
  return split_special(*x, fraction, integral);
}

extern "C" cout_status __ocl_quib_sfract_cout_rare(const float* x, float* fraction,
                                                   float* integral) {
  return split_special(*x, fraction, integral);
}

extern "C" cout_status __ocl_quib_dfract_cout_rare(const double* x, double* fraction,
                                                   double* integral) {
  return split_special(*x, fraction, integral);
}

QUIB_EXPORT(modff, Modf<float>);
QUIB_EXPORT(modf, Modf<double>);
QUIB_EXPORT(fractf, Fract<float>);
QUIB_EXPORT(fract, Fract<double>);

}  // namespace quib::rounding
