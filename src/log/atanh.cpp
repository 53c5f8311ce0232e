// The inverse hyperbolic tangent.
#include "frame/ordered.h"
#include "log/callouts.h"
#include "log/inverse_hyperbolic.h"

namespace quib::log {
namespace {

// The fast path leaves no |x| below 1. The poles are constants, and raise no flag.
template <Floating T>
cout_status special_atanh(T x, T* result) {
  if (is_nan(x)) {
    return deliver(result, x * x);
  }
  if (abs(x) == 1) {
    return deliver(result, copy_sign(infinity<T>, x), cout_singularity);
  }
  return deliver(result, raise_invalid<T>(), cout_domain);
}

// 1 / (1 - eps) - 1: two terms for floats, and five for doubles.
F32 geometric_series(F32 eps) { return eps + eps * eps; }

F64 geometric_series(F64 eps) {
  const F64 square = eps * eps;
  return eps + (eps * square + eps) * (square + eps);
}

// 2a / (1 - a) = 2a y / (1 - eps), where y is the estimate of 1 / (1 - a) and eps = 1 - (1 - a) y.
template <Floating T>
HiLo<Simd<T>> twice_odds(Simd<T> a, const auto& c) {
  using V = Simd<T>;
  const V difference = c.one - a;
  const auto [divisor, rest] = split_by_mask(difference, c.quotient_mask);
  const V y = reciprocal_estimate(divisor) & c.reciprocal_mask;
  const V eps = (c.one - divisor * y) - (rest + ((c.one - difference) - a)) * y;
  const V series = geometric_series(eps);

  const HiLo<V> dividend = split_by_mask(a + a, c.quotient_mask);
  const V hi = dividend.hi * y;

  // A fast two-sum of hi and all else. Only dividend.lo has a NaN's whole payload, so it leads.
  const V lo = multiply_in_order(dividend.lo, y);
  const V tail = add_in_order(add_in_order(lo, series * lo), series * hi);
  const V sum = add_in_order(tail, hi);
  return {sum, add_in_order(tail, hi - sum)};
}

// atanh |x| = ln(1 + v) / 2, with v = 2|x| / (1 - |x|). Only floats carry a low part of v.
// Largest errors: 2.093 ulp for floats, over every argument, and 3.572 found for doubles; in the
// native grade 2^-12.7 and 2^-34.9 found, relative.
template <Grade G, Floating T>
Simd<T> inverse_tanh(Simd<T> x) {
  const auto& c = inverse_hyperbolic_data<T, G>();
  const auto v = twice_odds(abs(x), c);
  const auto sum = c.core.one_plus(by_precision<T>(v, v.hi));
  return (c.half | sign_of(x)) * c.core.logarithm(c.core.reduce(sum));
}

template <Floating T>
struct Atanh {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_satanh_cout_rare, __ocl_quib_datanh_cout_rare);

  static FastPath<Simd<T>> compute(Simd<T> x) {
    const auto& c = inverse_hyperbolic_data<T, Grade::general>();
    return {.value = inverse_tanh<Grade::general>(x), .special = not_less(abs(x), c.one)};
  }
};

template <Floating T>
struct AtanhNative {
  static Simd<T> compute(Simd<T> x) { return inverse_tanh<Grade::native>(x); }
};

}  // namespace

extern "C" cout_status __ocl_quib_satanh_cout_rare(const float* x, float* result) {
  return special_atanh(*x, result);
}

extern "C" cout_status __ocl_quib_datanh_cout_rare(const double* x, double* result) {
  return special_atanh(*x, result);
}

QUIB_EXPORT(atanhf, Atanh<float>);
QUIB_EXPORT(atanh, Atanh<double>);
QUIB_EXPORT_NATIVE(atanhf, AtanhNative<float>);
QUIB_EXPORT_NATIVE(atanh, AtanhNative<double>);

}  // namespace quib::log
