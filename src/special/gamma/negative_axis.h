// Γ left of zero. It has a pole at each integer and changes its sign there. Beyond -2, |Γ| dips
// below 1 between two poles, so that ln|Γ| has two roots in each unit interval.
#pragma once

#include "special/gamma/extended.h"

namespace quib::gamma {

// The shifter that rounds a double to an integer.
inline constexpr double _TWO_52H = 0x1.8p52;

// For a finite x. From 2^23 or 2^52 on, all numbers are integers.
template <Floating T>
bool is_integer(T x) {
  return abs(x) >= power_of_two<T>(Format<T>::fraction_bits) ||
         x == static_cast<T>(static_cast<Signed<T>>(x));
}

// For a negative x that is no integer: Γ is negative on (-1, 0), (-3, -2), and so on.
template <Floating T>
bool gamma_is_negative(T x) {
  return static_cast<Signed<T>>(x) % 2 == 0;
}

// Γ(x) = Γ(z) / product, with product = x (x + 1) ... (z - 1).
struct Recurrence {
  Extended z;
  Extended product;
};

// Steps up to the first z >= 1. It is 2 where a tiny x is lost in the sum.
inline Recurrence step_up_to_one(Extended x) {
  Extended product = 1;
  for (; x < 1; x += 1) {
    product *= x;
  }
  return {x, product};
}

// An open interval around a root of ln|Γ|, in which the recurrence would cancel too many bits.
struct RootInterval {
  bool contains(double x) const { return lower < x && x < upper; }

  double lower;
  double centre;  // the double nearest the root
  double upper;
};

// The tables of roots have row i for the unit interval (-(i + 3), -(i + 2)).
constexpr int root_row(Floating auto x) { return static_cast<int>(-x) - 2; }

}  // namespace quib::gamma
