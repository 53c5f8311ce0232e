// The SSE4.1 tier's asinh of a float4 or a double2, in both grades. It has no callout.
#pragma once

#include "log/inverse_hyperbolic_sse41.h"

namespace quib::log {

// (asinh(a) - a) / a for a <= 1: the coefficients of a^36 down to a^2.
inline constexpr double asinh_series[] = {
    0x1.472487d27f715p-18, -0x1.af2f616180f8dp-15, 0x1.0d658533a7568p-12, -0x1.abd57e4afbfaap-11,
    0x1.ea707c4173ca9p-10, -0x1.b7a5bbef4fd93p-9,  0x1.48751dfd56867p-8,  -0x1.b151e4edf8ccap-8,
    0x1.09fd523dc4b89p-7,  -0x1.3d211d4edb9d9p-7,  0x1.79e1c3b36cc6fp-7,  -0x1.c97c03dc7fb3fp-7,
    0x1.1c4cd5991df53p-6,  -0x1.6e8b755817985p-6,  0x1.f1c719ab1b389p-6,  -0x1.6db6db60a8c94p-5,
    0x1.3333333313cd2p-4,  -0x1.55555555553abp-3};

template <Floating T>
Simd<T> asinh_above_one(Simd<T> a) {
  return ln_of_root_plus(a, a * a + direct_ln_data<T>().one);
}

inline float __quib_internal_asinh_ss(float x) {
  if (!is_finite(x) || abs(x) < 0x1p-28F) {
    return x;
  }
  const double a = abs(x);
  return copy_sign(ln_by_cubic(sqrt(a * a + 1) + a), x);
}

// For a without a sign bit.
inline double __quib_asinh_sd(double a) {
  if (!is_finite(a)) {
    return a + a;
  }
  return a <= 1 ? even_plus_odd_powers(a * a, asinh_series) * a + a : asinh_above_one(F64(a))[0];
}

// asinh |x| = ln(|x| + sqrt(x^2 + 1)) as it stands, if every lane is finite and above 1.
template <Floating T>
struct AsinhSse41 {
  using V = Simd<T>;

  static V compute(V x) { return asinh_above_one(abs(x)) | sign_of(x); }
  static constexpr WordRange range = finite_above(T{1});
  static Mask32 takes_detour(V x) { return range.excludes(abs(x)); }

  struct Detour {
    static V compute(V x) {
      if constexpr (std::same_as<T, float>) {
        return from_lanes([&](int lane) { return __quib_internal_asinh_ss(x[lane]); });
      } else {
        return from_lanes([&](int lane) { return __quib_asinh_sd(abs(x[lane])); }) | sign_of(x);
      }
    }
  };
};

}  // namespace quib::log
