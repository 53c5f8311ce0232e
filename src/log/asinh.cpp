// The inverse hyperbolic sine.
#include "log/asinh_sse41.h"
#include "log/callouts.h"
#include "log/inverse_hyperbolic.h"

namespace quib::log {
namespace {

template <Floating T>
cout_status special_asinh(T x, T* result) {
  return deliver(result, is_nan(x) ? x * x : x);
}

// sqrt(1 + x^2) - 1. For a small x that would cancel, and x^2/2 - x^4/8 + x^6/16 stands in.
template <Floating T>
HiLo<Simd<T>> hypotenuse_less_one(Simd<T> x, const auto& c) {
  using V = Simd<T>;
  const auto [hi, lo] = split_by_mask(x, c.argument_mask);
  const HiLo<V> square = {hi * hi, (hi + x) * lo};

  const auto [sum, error] = fast_two_sum<V>(c.one, square.hi);
  const auto [radicand, rest] = split_by_mask(sum, c.radicand_mask);
  const auto root =
      root_by_series<by_precision<T>(3, 5), T>({radicand, rest + (error + square.lo)}, c);
  const HiLo<V> by_root = fast_two_sum(root.hi - c.one, root.lo + root.correction);

  const V q = (square.hi + square.lo) * c.half;
  const HiLo<V> by_series = fast_two_sum(q, (q * (q * q) - q * q) * c.half);

  const auto small = abs(x) <= c.small;
  return {select(small, by_series.hi, by_root.hi), select(small, by_series.lo, by_root.lo)};
}

// asinh |x| = ln(1 + v), with v = |x| + (sqrt(1 + x^2) - 1). Only floats carry a low part of v.
// Largest errors found of this kernel: 2.152 ulp for floats, at x = 0.124907844, and 3.582 for
// doubles, just below 2^-11, where the reciprocal's estimate can come out as 1023 and ln(1 + r)
// then cancels half the table's entry; in the native grade 2^-12.7 and 2^-34.9, relative. The
// SSE4.1 tier's own kernel of a float4 reaches 2.278 ulp, over every float, at x = 1.00602567.
template <Grade G, Floating T>
Simd<T> inverse_sinh(Simd<T> x) {
  const auto& c = inverse_hyperbolic_data<T, G>();
  const Simd<T> a = abs(x);
  const auto excess = hypotenuse_less_one(x, c);
  const auto [v, error] = fast_two_sum(a, excess.hi);
  const auto sum = c.core.one_plus(by_precision<T>(HiLo<Simd<T>>{v, error + excess.lo}, v));
  return ln_of_sum_or_twice(sum, a, c) ^ sign_of(x);
}

template <Floating T>
struct Asinh {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sasinh_cout_rare, __ocl_quib_dasinh_cout_rare);

  static FastPath<Simd<T>> compute(Simd<T> x) {
    const auto& c = inverse_hyperbolic_data<T, Grade::general>();
    return {.value = inverse_sinh<Grade::general>(x), .special = not_less_equal(abs(x), c.largest)};
  }
};

template <Floating T>
struct AsinhNative {
  static Simd<T> compute(Simd<T> x) { return inverse_sinh<Grade::native>(x); }
};

}  // namespace

extern "C" cout_status __ocl_quib_sasinh_cout_rare(const float* x, float* result) {
  return special_asinh(*x, result);
}

extern "C" cout_status __ocl_quib_dasinh_cout_rare(const double* x, double* result) {
  return special_asinh(*x, result);
}

QUIB_EXPORT(asinhf, ReplacedOnSse41<4, AsinhSse41<float>, Asinh<float>>);
QUIB_EXPORT(asinh, ReplacedOnSse41<2, AsinhSse41<double>, Asinh<double>>);
QUIB_EXPORT_NATIVE(asinhf, ReplacedOnSse41<4, AsinhSse41<float>, AsinhNative<float>>);
QUIB_EXPORT_NATIVE(asinh, ReplacedOnSse41<2, AsinhSse41<double>, AsinhNative<double>>);

}  // namespace quib::log
