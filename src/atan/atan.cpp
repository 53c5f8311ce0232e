// atan x. Beyond |x| = 1 it is +-pi/2 + atan(-1 / x). No lane is special: zeros, subnormals,
// infinities and NaNs all come out right by themselves.
#include "atan/native.h"
#include "atan/radians.h"
#include "frame/export.h"
#include "frame/ordered.h"

namespace quib::atan {
namespace {

// The sign of the slope: that of x, or the other where the slope is -1 / x.
template <Floating T>
Simd<T> sign_of_slope(Simd<T> x, MaskOf<T> steep) {
  return sign_of(x ^ steep.ones);
}

// Largest errors: 3.752 ulp in float and 5.571 in double, both near |x| = 1.
template <Floating T>
struct Atan {
  static Simd<T> compute(Simd<T> x) {
    const auto& c = opaque(radians_data<T>);
    const auto steep = c.one < abs(x);
    const Simd<T> t = min(c.one / abs(x), abs(x)) ^ sign_of_slope(x, steep);
    return atan_over_t(t, c) * t + (where(steep, c.quarter_turn) ^ sign_of(x));
  }
};

// Never divides by zero. In double the results are the same; in float the polynomial is another.
// A NaN comes out through the polynomial, and so loses its sign.
template <Floating T, const auto& Data>
struct AtanSse41 {
  static Simd<T> compute(Simd<T> x) {
    const auto& c = opaque(Data);
    const auto steep = not_less_equal(abs(x), c.one);
    const Simd<T> size = min(abs(x), c.one) / max(c.one, abs(x));
    const Simd<T> t = size ^ sign_of_slope(x, steep);
    return multiply_in_order(atan_over_t(size, c), t) + (where(steep, c.quarter_turn) ^ sign_of(x));
  }
};

}  // namespace

QUIB_EXPORT(atanf, ReplacedOnSse41<4, AtanSse41<float, sse41_float_data>, Atan<float>>);
QUIB_EXPORT(atan, ReplacedOnSse41<2, AtanSse41<double, __ocl_quib_datan_data>, Atan<double>>);
QUIB_EXPORT_NATIVE(atanf, NativeAtan<float, __ocl_quib_satan_native_data>);
QUIB_EXPORT_NATIVE(atan, NativeAtan<double, __ocl_quib_datan_native_data>);

}  // namespace quib::atan
