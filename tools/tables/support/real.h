// Real numbers of high precision, and the ways in which tables round them.
#pragma once

#include <mpreal.h>

#include "frame/scalar.h"

namespace quib::tables {

// Brings its own exp, log, sin, abs, ldexp, floor and the rest.
using Real = mpfr::mpreal;

// Of every Real that is not given another.
constexpr int default_precision = 256;

inline Real pi() { return mpfr::const_pi(); }
inline Real ln2() { return mpfr::const_log2(); }

// The nearest float, double or long double.
template <std::floating_point T>
T nearest(const Real& x) {
  if constexpr (std::same_as<T, float>) {
    return x.toFloat(MPFR_RNDN);
  } else if constexpr (std::same_as<T, double>) {
    return x.toDouble(MPFR_RNDN);
  } else {
    return x.toLDouble(MPFR_RNDN);
  }
}

// x with so many significant bits.
inline Real round_to_bits(const Real& x, int count, mpfr_rnd_t mode = MPFR_RNDN) {
  Real rounded = x;
  rounded.setPrecision(count, mode);
  return rounded.setPrecision(x.getPrecision());
}

// x as a multiple of 2^exponent.
inline Real round_to_multiple(const Real& x, int exponent, mpfr_rnd_t mode = MPFR_RNDN) {
  return ldexp(rint(ldexp(x, -exponent), mode), exponent);
}

}  // namespace quib::tables
