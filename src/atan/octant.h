// The plan of every arctangent kernel: mirror the point (x, y) until its slope t lies in [-1, 1],
// take atan t = t P(t^2), and mirror the angle back. atan x is the angle of the point (1, x).
#pragma once

#include "frame/arithmetic.h"
#include "frame/constants.h"
#include "frame/fields.h"

namespace quib::atan {

// The block of an operation and of its twin with two arguments. The turns and the polynomial are in
// the unit of the result: radians, or half turns for atanpi and atan2pi.
template <Floating T, std::size_t Terms>
struct Block {
  Row<T> quarter_turn;
  Row<T> half_turn;
  Row<T> polynomial[Terms];  // P
  Row<T> one = 1;
  Row<T> sign = -T{0};
};

// A point above the diagonal is steep. Its angle is a quarter turn + atan(-x / y).
template <Floating T>
struct Slope {
  Simd<T> rise;
  Simd<T> run;
  MaskOf<T> steep;
};

// For y, x >= 0. A NaN is steep, and ends up in the run if it is y, in the rise if it is x.
template <Floating T>
Slope<T> fold(Simd<T> y, Simd<T> x, MaskOf<T> steep, const auto& c) {
  return {.rise = min(y, x) ^ where(steep, c.sign), .run = max(x, y), .steep = steep};
}

template <Floating T>
Slope<T> fold(Simd<T> y, Simd<T> x, const auto& c) {
  return fold(y, x, not_less_equal(y, x), c);
}

// The angle of (x, y), given that of (|x|, |y|).
template <Floating T>
Simd<T> unfold(Simd<T> angle, Simd<T> y, Simd<T> x, const auto& c) {
  return ((angle | sign_of(x)) + where(sign_bit(x), c.half_turn)) | sign_of(y);
}

template <Floating T>
inline constexpr WordRange ordinary_range =
    by_precision<T>(WordRange(0x01000000, 0x7d000000),   // [2^-125, 2^123)
                    WordRange(0x00300000, 0x7e000000));  // [2^-1020, 2^993)

// The special arguments of the general grade.
template <Floating T>
Mask32 is_extreme(Simd<T> x) {
  return ordinary_range<T>.excludes(abs(x));
}

}  // namespace quib::atan
