// The square root that the callouts of sqrt and hypot share.
#pragma once

#include "frame/roots/seeds.h"
#include "frame/roots/square_root.h"
#include "frame/tables/sqrt_seeds.h"

namespace quib::roots {

// sqrt(x.hi + x.lo), for a positive normal sum. Three coupled steps take an 8-bit seed to full
// precision, and Newton's step on the residual, taken in parts, removes their rounding errors.
inline double seeded_sqrt(HiLo<double> x) {
  const Radicand<2> sum(x.hi + x.lo);
  const double seed = _drudSqrtHATab[256 * sum.remainder + sum.fraction_bits(8)];
  CoupledRoot<double> r = {.root = seed * sum.reduced, .slope = 0.5 * seed};
  unrolled<3>([&](int /*step*/) { r.improve(0.5); });

  const auto down = power_of_two<double>(-2 * sum.quotient);
  const auto [hi, lo] = split_in_halves(r.root);
  const double residual = (((x.hi * down - hi * hi) - (2 * hi) * lo) - lo * lo) + x.lo * down;
  return (r.root + r.slope * residual) * power_of_two<double>(sum.quotient);
}

}  // namespace quib::roots
