// How the callouts reduce an argument, and find its seed in a table.
#pragma once

#include "frame/arithmetic.h"

namespace quib::roots {

// x = 2^(Degree * quotient + remainder) * significand, with 0 <= remainder < Degree. So the root of
// that degree is 2^quotient times the root of `reduced`.
template <int Degree>
struct Radicand {
  // x is positive and normal.
  explicit Radicand(double x) {
    const int exponent = exponent_field(x) - Format<double>::bias;
    remainder = (exponent % Degree + Degree) % Degree;
    quotient = (exponent - remainder) / Degree;
    significand = with_exponent_field(x, Format<double>::bias);
    reduced = with_exponent_field(x, Format<double>::bias + remainder);
  }

  // The leading bits of the fraction.
  int fraction_bits(int count) const {
    return static_cast<int>(fraction_field(significand) >> (Format<double>::fraction_bits - count));
  }

  // The nearest of the points 2^remainder * (1 + i/32), counted from 1 upwards: 0 to 32 * Degree.
  int nearest_point() const {
    return 32 * remainder + static_cast<int>(bits(significand + (0x1p47 + 1)) & 63);
  }

  int quotient;
  int remainder;
  double significand;  // in [1, 2)
  double reduced;      // 2^remainder * significand
};

}  // namespace quib::roots
