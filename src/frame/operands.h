// How the callouts take their operands: NaNs quieted, and subnormals like any other number.
#pragma once

#include "frame/callout.h"

namespace quib {

// x itself, except that a signalling NaN raises the invalid flag and becomes quiet.
template <Floating T>
T quieted(T x) {
  return x * at_run_time(T{1});
}

// The first of them that is a NaN, quieted. In a + b the compiler would choose which.
template <Floating T>
T first_nan(T a, T b) {
  discard(a + b);  // either may signal
  return quieted(is_nan(a) ? a : b);
}

// Its power of two lifts every subnormal into the normal range.
template <Floating T>
inline constexpr int subnormal_lift = by_precision<T>(25, 55);
inline constexpr double _TWO_55 = power_of_two<double>(subnormal_lift<double>);

template <Floating T>
struct Normalized {
  T value;    // a normal number with the sign and the digits of x
  int field;  // the biased exponent of x, which goes on below 1 for a subnormal

  // With its leading one.
  Unsigned<T> significand() const { return fraction_field(value) + Format<T>::fraction_mask + 1; }
};

// For a finite x other than zero.
template <Floating T>
Normalized<T> normalize(T x) {
  if (exponent_field(x) != 0) [[likely]] {
    return {x, exponent_field(x)};
  }
  const T lifted = x * by_precision<T>(power_of_two<float>(subnormal_lift<float>), _TWO_55);
  return {lifted, exponent_field(lifted) - subnormal_lift<T>};
}

}  // namespace quib
