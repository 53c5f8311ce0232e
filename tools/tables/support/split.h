// A real number as the sum of two floating ones.
#pragma once

#include <limits>

#include "support/header.h"
#include "support/real.h"

namespace quib::tables {

template <Floating T>
struct Split {
  T hi;
  T lo;

  operator Entry() const { return {hi, lo}; }
};

// A high part that T holds exactly, and the rest of x.
template <Floating T>
Split<T> split(const Real& x, const Real& hi) {
  return {nearest<T>(hi), nearest<T>(x - hi)};
}

// x rounded to so many bits, and the rest.
template <Floating T>
Split<T> split_rounded(const Real& x, int count = std::numeric_limits<T>::digits) {
  return split<T>(x, round_to_bits(x, count));
}

// x cut to so many bits, and the rest.
template <Floating T>
Split<T> split_truncated(const Real& x, int count = std::numeric_limits<T>::digits) {
  return split<T>(x, round_to_bits(x, count, MPFR_RNDZ));
}

// x as a multiple of 2^exponent, and the rest.
template <Floating T>
Split<T> split_at(const Real& x, int exponent, mpfr_rnd_t mode = MPFR_RNDN) {
  return split<T>(x, round_to_multiple(x, exponent, mode));
}

}  // namespace quib::tables
