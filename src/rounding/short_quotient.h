// What the fast paths of fmod and remainder share: x - n * y without a rounding error.
//
// While n has at most half the digits of the format, and y is cut into halves, both products are
// exact. So are both differences, since n * y is within |y| of x.
#pragma once

#include "frame/export.h"

namespace quib::rounding {

template <Floating T>
struct ShortQuotientData {
  // The fast path takes the divisors in [least, end).
  consteval ShortQuotientData(T least, T end) : divisors(top_word(least), top_word(end)) {}

  Row<Unsigned<T>> upper_half = by_precision<T>(0xfffff000, 0xfffffffff8000000);
  Row<T> shifter = by_precision<T>(0x1.8p23F, 0x1.8p52);
  Row<T> one = 1;
  Row<int32_t> widest_gap = by_precision<T>(11, 25);  // between the exponents: |n| <= 2^12, or 2^26
  WordRange divisors;
};

template <Floating T>
Simd<T> subtract_multiple(Simd<T> x, Simd<T> n, Simd<T> y, const ShortQuotientData<T>& c) {
  const auto [hi, lo] = split_by_mask(y, c.upper_half);
  return (x - hi * n) - n * lo;
}

// The lanes whose quotient may be too long, or whose divisor is out of range.
template <Floating T>
Mask32 needs_long_division(Simd<T> x, Simd<T> y, const ShortQuotientData<T>& c) {
  return (exponent_field(x) - exponent_field(y) > c.widest_gap) |
         c.divisors.excludes(exponent_bits(y));
}

}  // namespace quib::rounding
