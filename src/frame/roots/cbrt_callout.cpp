// The double callout of cbrt, which carries its steps in pairs of doubles.
#include "frame/roots/callouts.h"
#include "frame/roots/seeds.h"
#include "frame/roots/tables/cbrt_seeds.h"

namespace quib::roots {
namespace {

using Pair = HiLo<double>;

constexpr Pair two_thirds = {0x1.5555555555555p-1, 0x1.5555555555555p-55};

// The same sum, with 26 bits in its high part.
Pair shortened(Pair a) {
  const auto [hi, rest] = split_in_halves(a.hi);
  return {hi, a.lo + rest};
}

// The high parts are short enough for their product to be exact.
Pair product(Pair a, Pair b) { return {a.hi * b.hi, (a.lo * b.lo + a.lo * b.hi) + a.hi * b.lo}; }

// (1 - d)^(-2/3) - 1
Pair correction(Pair d) {
  const double whole = d.hi + d.lo;
  const Pair series = two_sum(two_thirds.hi, horner(whole, cbrt_series_tail) * whole);
  return shortened(product(d, shortened({series.hi, series.lo + two_thirds.lo})));
}

// cbrt m = m t^2 * (1 - d)^(-2/3), for the seed t of m^(-1/3) and d = 1 - m t^3. x is positive and
// normal, and m is its significand.
double seeded_cbrt(double x) {
  const Radicand<3> radicand(x);
  const double t = _drudCbrtHATab[radicand.fraction_bits(5)];
  const Pair m = split(radicand.significand, 0x1p43 + 1);
  const Pair rough = {m.hi * (t * t), m.lo * (t * t)};
  const Pair d = shortened({1 - t * rough.hi, -(t * rough.lo)});

  const Pair step = product(rough, correction(d));
  const Pair head = shortened(two_sum(rough.hi, step.hi));
  const Pair root =
      product(cbrt_of_powers_of_two[radicand.remainder], {head.hi, rough.lo + (head.lo + step.lo)});
  return (root.hi + root.lo) * power_of_two<double>(radicand.quotient);
}

}  // namespace

extern "C" cout_status __ocl_quib_dcbrt_cout_rare(const double* x, double* result) {
  if (!is_finite(*x) || is_zero(*x)) {
    return deliver(result, *x + *x);
  }
  const double a = abs(*x);
  const double root = exponent_field(a) == 0 ? seeded_cbrt(a * 0x1p300) * 0x1p-100 : seeded_cbrt(a);
  return deliver(result, copy_sign(root, *x));
}

}  // namespace quib::roots
