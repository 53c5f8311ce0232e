// The SSE4.1 tier's acosh of a float4 or a double2, in both grades. It has no callout.
#pragma once

#include "log/inverse_hyperbolic_sse41.h"

namespace quib::log {

struct AcoshNearOne {
  double limit = 1.5 + 0x1p-21;
  // acosh(1 + t) / sqrt(2t) - 1: the coefficients of t^10 down to t.
  double series[10] = {0x1.705399c0eb237p-19,  -0x1.d49f744842d03p-17, 0x1.6140dc7b36a76p-15,
                       -0x1.c4bf6d184f4ffp-14, 0x1.1c0092b364a2p-12,   -0x1.6e85426e1581p-11,
                       0x1.f1c6c973db055p-10,  -0x1.6db6da35e09ccp-8,  0x1.33333330ed373p-6,
                       -0x1.5555555553dc8p-4};
};
inline constexpr AcoshNearOne s_AcoshData;

template <Floating T>
Simd<T> acosh_away_from_one(Simd<T> x) {
  return ln_of_root_plus(x, x * x - direct_ln_data<T>().one);
}

// Its special results raise no flag.
inline float __quib_internal_acosh_ss(float x) {
  if (sign_bit(x) || bits(x) < bits(1.0F)) {
    return f32(0x7fffffff);
  }
  if (!is_finite(x)) {
    return x;
  }
  const double wide = x;
  return ln_by_cubic(sqrt(wide * wide - 1) + wide);
}

// Below 1.5 + 2^-21 a series in t = x - 1, whose error reaches 4.395 ulp.
inline double __quib_acosh_sd(double x) {
  if (!is_finite(x)) {
    return x == -infinity<double> ? raise_invalid<double>() : x + x;
  }
  if (x < 1) {
    return raise_invalid<double>();
  }
  if (x < s_AcoshData.limit) {
    const double t = x - 1;
    return (even_plus_odd_powers(t, s_AcoshData.series) + 1) * sqrt(2 * t);
  }
  return acosh_away_from_one(F64(x))[0];
}

// acosh x = ln(x + sqrt(x^2 - 1)) as it stands, if every lane is finite and above 1.5.
template <Floating T>
struct AcoshSse41 {
  using V = Simd<T>;

  static V compute(V x) { return acosh_away_from_one(x); }
  static constexpr WordRange range = finite_above(T{1.5});
  static Mask32 takes_detour(V x) { return range.excludes(x); }

  using Detour = LaneByLane<by_precision<T>(__quib_internal_acosh_ss, __quib_acosh_sd)>;
};

}  // namespace quib::log
