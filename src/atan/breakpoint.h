// The callouts' method, in pairs of doubles: atan q = atan b + atan t, where b is a breakpoint near
// q and t = (q - b) / (1 + q b). Below 1/8, q is its own t.
#pragma once

#include <algorithm>
#include <iterator>

#include "atan/tables/breakpoints.h"
#include "frame/arithmetic.h"

namespace quib::atan {

using Pair = HiLo<double>;

// ---- Pairs

// x + b y in halves, for a b of three bits.
inline Pair plus_multiple(double x, double b, double y) {
  const auto [hi, lo] = split_in_halves(y);
  const Pair product = fast_two_sum(hi * b, lo * b);
  const Pair sum = two_sum(x, product.hi);
  return shortened(Pair{sum.hi, sum.lo + product.lo});
}

// 1 / d, from halves to halves.
inline Pair reciprocal(Pair d) {
  const double hi = split_in_halves(1 / d.hi).hi;
  const double e = (1 - d.hi * hi) - d.lo * hi;
  return {hi, ((e + 1) * e) * hi};
}

// ---- The arctangent

inline constexpr double first_binade = 0.125;  // of the breakpoints

// The middle of a half of a binade, and its arctangent.
struct Breakpoint {
  double b;
  Pair angle;
};

// Past the end of the table all angles are within 2^-54 of pi/2, and the last entry serves.
inline Breakpoint breakpoint_near(double q) {
  constexpr uint32_t last = std::size(_drudAtanHATab) - 1;
  const uint32_t index = (high_word(q) - high_word(first_binade)) >> 19;
  const auto [hi, lo] = _drudAtanHATab[std::min(index, last)];
  return {.b = f64((bits(q) & 0xfff8000000000000) | 0x0004000000000000), .angle = {hi, lo}};
}

// p, such that atan t = t + t p for |t| <= 1/8.
inline double series_tail(double t) {
  static constexpr double polynomial[] = {
      -0x1.029bd34239994p-4, 0x1.3ab7c1048afd1p-4, -0x1.745be69cca475p-4, 0x1.c71c6f9b157d3p-4,
      -0x1.2492492382a27p-3, 0x1.99999999991bbp-3, -0x1.5555555555555p-2};
  return horner(t * t, polynomial) * (t * t);
}

// atan q = q for q < 2^-53, with the inexact flag, and underflow if q is subnormal as a T.
template <Floating T>
double tiny_arctangent(double q) {
  const auto rounded = static_cast<T>(q);
  return exponent_field(rounded) == 0 ? rounded * rounded + q : (1 + q) * q;
}

}  // namespace quib::atan
