// The constants of Stirling's series:
//
//   ln Γ(x) = (x - 1/2) ln x - x + ln √(2π) + 1 / (12 x) - 1 / (360 x^3) + ...
#pragma once

#include "special/gamma/extended.h"

namespace quib::gamma {

inline constexpr Extended _LN_SQRT_TWO_PI = 0xe.b3f8e4325f5a535p-4L;
inline constexpr Extended _W2 = 0xa.aaaaaaaaaaaaaabp-7L;  // 1/12
inline constexpr double _W4 = -0x1.6c16c16c16c17p-9;      // -1/360

// The terms in 1 / x. From x = 512 on, the next one is below 2^-66 of the sum.
inline Extended stirling_correction(Extended x) {
  const Extended reciprocal = 1 / x;
  return ((reciprocal * reciprocal) * _W4 + _W2) * reciprocal;
}

}  // namespace quib::gamma
