// Rounding to an integral value, for the rounding functions, the conversions and the reductions.
#pragma once

#include "frame/arithmetic.h"
#include "frame/constants.h"
#include "frame/lanes.h"

namespace quib {

// The values are the immediates of ROUNDPS. "Nearest" is the current mode, which is assumed to be
// the default: to nearest, ties to even.
enum class Rounding {
  nearest_even = 0,  // on SSE4.1, whatever the current mode
  down = 1,
  up = 2,
  toward_zero = 3,
  nearest = 4,
  nearest_quietly = 12,  // on SSE4.1, without the inexact flag
};

template <Floating T>
struct IntegralData {
  Row<T> shifter = power_of_two<T>(Format<T>::fraction_bits);  // from here on, no fractions
  Row<T> one = 1;
  Row<T> minus_one = -1;
};

template <Floating T>
inline constexpr IntegralData<T> integral_data;

// Zeros keep the sign of x, large values and infinities pass unchanged, and a NaN is quieted.
template <Rounding Mode, Floating T>
Simd<T> round_to_integral(Simd<T> x) {
  using V = Simd<T>;
#ifdef __SSE4_1__
  if constexpr (std::same_as<T, float>) {
    return V(_mm_round_ps(x.raw, static_cast<int>(Mode)));
  } else {
    return V(_mm_round_pd(x.raw, static_cast<int>(Mode)));
  }
#else
  // Round the magnitude to nearest, then step back by one where that went the wrong way.
  const auto& c = opaque(integral_data<T>);
  const V sign = sign_of(x);
  const V magnitude = abs(x);
  const V nearest = (magnitude + c.shifter) - c.shifter;
  V rounded = nearest | sign;
  if constexpr (Mode == Rounding::toward_zero) {
    rounded = (nearest - where(magnitude < nearest, c.one)) | sign;
  } else if constexpr (Mode == Rounding::down) {
    rounded = rounded - where(x < rounded, c.one);
  } else if constexpr (Mode == Rounding::up) {
    rounded = (rounded - where(rounded < x, c.minus_one)) | sign;
  }
  return select(c.shifter < magnitude, x, rounded);
#endif
}

// The integer nearest to an x that is small enough for the shifter, by the tier's shortest way.
// Before SSE4.1 that follows the current mode, and a zero loses its sign.
template <Rounding Mode = Rounding::nearest_even, Floating T>
Simd<T> nearest_integer(Simd<T> x, std::type_identity_t<Simd<T>> shifter) {
  if constexpr (has_sse41) {
    return round_to_integral<Mode>(x);
  } else {
    return round_with_shifter(x, shifter).rounded;
  }
}

}  // namespace quib
