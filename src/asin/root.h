// 2 sqrt(h) for 0 <= h <= 1/4, and a NaN for a negative h.
//
// With an estimate y of 1 / sqrt(h), s = 2 h y and e = 2 h y^2 - 2, the root is
//
//   s / sqrt(1 + e/2) = s - s e (1/4 - 3/32 e + 5/128 e^2 - ...).
#pragma once

#include "frame/arithmetic.h"
#include "frame/constants.h"
#include "frame/kernel.h"

namespace quib::asin {

template <Floating T>
struct RootData {
  Row<T> two = 2;
  Row<T> correction[by_precision<T>(2, 4)];
  Row<T> short_correction[by_precision<T>(1, 2)];
};

inline constexpr RootData<float> float_root_data = {.correction = {-0x1.800008p-4F, 0x1.000002p-2F},
                                                    .short_correction = {0x1.000002p-2F}};

inline constexpr RootData<double> double_root_data = {
    .correction = {-0x1.18000993b24c3p-6, 0x1.400006f70d42dp-5, -0x1.7fffffffffe97p-4,
                   0x1.fffffffffff9dp-3},
    .short_correction = {-0x1.7fffffffffe97p-4, 0x1.fffffffffff9dp-3}};

// Within an ulp. At h = 0 it gives a NaN, in a lane that goes to the callout.
template <Floating T>
Simd<T> refined_root(Simd<T> h, const RootData<T>& c) {
  const Simd<T> y = rsqrt_estimate(h);
  const Simd<T> s = (h + h) * y;
  const Simd<T> e = (h + h) * (y * y) - c.two;
  return s - horner(e, c.correction) * (s * e);
}

// About 21 bits in float, and 32 in double. The infinite estimate for h = 0 is cleared.
template <Floating T>
Simd<T> rough_root(Simd<T> h, const RootData<T>& c) {
  const Simd<T> y = where(h != zero<Simd<T>>(), rsqrt_estimate(h));
  const Simd<T> s = (h + h) * y;
  const Simd<T> e = s * y - c.two;
  return s - horner(e, c.short_correction) * (s * e);
}

// The SSE4.1 tier takes the true root, except for native doubles.
template <Grade G, Floating T>
Simd<T> twice_root(Simd<T> h, const RootData<T>& c) {
  if constexpr (has_sse41 && (G == Grade::general || std::same_as<T, float>)) {
    const Simd<T> root = sqrt(h);
    return root + root;
  } else if constexpr (G == Grade::general) {
    return refined_root(h, c);
  } else {
    return rough_root(h, c);
  }
}

}  // namespace quib::asin
