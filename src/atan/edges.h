// Points on an axis or at infinity, whose angles are multiples of pi/4.
#pragma once

#include "frame/scalar.h"

namespace quib::atan {

inline constexpr double quarter_pi = 0x1.921fb54442d18p-1;  // its multiples up to pi are exact

template <Floating T>
bool is_on_edge(T y, T x) {
  return is_zero(y) || is_zero(x) || is_infinite(y) || is_infinite(x);
}

// The angle of (x, |y|) on an edge, in units of pi/4. Neither is a NaN.
template <Floating T>
int eighth_turns(T y, T x) {
  if (is_infinite(y) && is_infinite(x)) {
    return sign_bit(x) ? 3 : 1;
  }
  if (is_zero(y) || is_infinite(x)) {
    return sign_bit(x) ? 4 : 0;
  }
  return 2;
}

}  // namespace quib::atan
