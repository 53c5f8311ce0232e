// The reduction that all four operations share. With h = (1 - |x|) / 2,
//
//   acos |x| = 2 asin(sqrt h),
//
// so one series, for squares up to 1/4, serves both |x| < 1/2 and the outer range |x| >= 1/2.
#pragma once

#include "asin/root.h"

namespace quib::asin {

template <Floating T>
struct ReflectionData {
  Row<T> half = 0.5;
  Row<T> minus_one = -1;
  RootData<T> root = data_for<T>(float_root_data, double_root_data);
};

// The angle r + r P(z) is asin m in the inner range, and acos |x| in the outer.
template <Floating T>
struct Reflected {
  Simd<T> m;        // -|x|
  Simd<T> r;        // m, or 2 sqrt h
  Simd<T> z;        // m^2, or h
  MaskOf<T> outer;  // NaNs too
};

template <Grade G, Floating T>
Reflected<T> reflect(Simd<T> x, const ReflectionData<T>& c) {
  const Simd<T> m = x | Format<T>::sign_mask;
  const Simd<T> h = m * c.half + c.half;
  const Simd<T> z = min(m * m, h);
  const auto outer = not_less(z, h);
  return {.m = m, .r = select(outer, twice_root<G>(h, c.root), m), .z = z, .outer = outer};
}

}  // namespace quib::asin
