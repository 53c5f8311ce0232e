// The callouts carry a number as a pair of doubles, whose high parts multiply exactly.
#pragma once

#include "frame/arithmetic.h"

namespace quib::erf {

using Pair = HiLo<double>;

// Tiny results are computed 2^200 times too large, so that their low parts do not underflow.
inline constexpr int lift_exponent = 200;
inline constexpr double lift = power_of_two<double>(lift_exponent);
inline constexpr double drop = power_of_two<double>(-lift_exponent);

// A lifted pair as a subnormal of more than 26 bits. The high part lands on the subnormals' grid
// exactly, so only the low part is rounded.
inline double drop_to_subnormal(Pair lifted) {
  const auto [hi, lo] = shortened(lifted);
  return hi * drop + lo * drop;
}

}  // namespace quib::erf
