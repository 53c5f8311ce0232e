// The callouts carry a number as a pair of doubles, whose high parts multiply exactly.
#pragma once

#include "frame/arithmetic.h"

namespace quib::error_function {

using Pair = HiLo<double>;

// x exactly, with 26 bits in the high part.
inline Pair halves(double x) { return split(x, 0x1p27 + 1); }

// Moves all but 26 bits of the high part into the low one.
inline Pair shortened(Pair x) {
  const auto [hi, rest] = halves(x.hi);
  return {hi, rest + x.lo};
}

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

}  // namespace quib::error_function
