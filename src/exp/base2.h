// 2^x without a table, which the native exp10 shares with exp2.
#pragma once

#include "exp/reduction.h"
#include "frame/constants.h"

namespace quib::exp {

template <Floating T, int Degree>
struct Base2Series {
  Row<T> shifter;
  Row<T> polynomial[Degree + 1];
};

inline constexpr Base2Series<float, 3> __ocl_quib_sexp2_native_data = {
    .shifter = 0x1.8p23F,
    .polynomial = {0x1.c3f798p-5F, 0x1.f0de26p-3F, 0x1.62f31ap-1F, 0x1.fff692p-1F}};

// 2^x = 2^n * 2^r, with n = round(x) and |r| <= 1/2.
template <Floating T, int Degree>
Simd<T> two_to_the(Simd<T> x, const Base2Series<T, Degree>& c) {
  const auto [n, r] = reduce_exactly(x, c.shifter);
  return add_to_exponent(horner(r, c.polynomial), as_exponent(n));
}

}  // namespace quib::exp
