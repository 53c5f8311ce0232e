// The points at which tables sample their functions, and the entries that several tables share.
#pragma once

#include "support/real.h"

namespace quib::tables {

// Point i of a grid that divides each binade, from 1 upwards, into so many equal steps.
inline Real grid_point(int i, int steps) { return ldexp(1 + Real(i % steps) / steps, i / steps); }

// Halfway to the next point.
inline Real grid_midpoint(int i, int steps) { return grid_point(2 * i + 1, 2 * steps); }

// 2^(j/n).
inline Real root_of_two(int j, int n) { return exp2(Real(j) / n); }

// 1 / sqrt x as a multiple of 2^exponent.
inline double rsqrt_seed(const Real& x, int exponent) {
  return nearest<double>(round_to_multiple(rec_sqrt(x), exponent));
}

// Entry j of __libm_rcp_table_256, for the tables of logarithms that go with it.
inline Real midpoint_reciprocal(int j) { return round_to_multiple(1 / grid_midpoint(j, 256), -11); }

}  // namespace quib::tables
