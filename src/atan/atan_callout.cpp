// The callouts of atan and atanpi. Those of float work in double, and round once.
#include "atan/breakpoint.h"
#include "atan/callouts.h"
#include "atan/units.h"

namespace quib::atan {
namespace {

// For 1/8 <= a < 2^54.
Pair arctangent_by_table(double a) {
  // For a = 1, b is 1.25 and t = -0.25 / 2.25 = -1/9, inside the 1/8 that series_tail allows.
  const auto [b, angle] = breakpoint_near(a);
  // Exact, since a and b lie in the same half of a binade.
  const Pair n = split_in_halves(a - b);
  const Pair r = reciprocal(plus_multiple(1, b, a));
  const Pair t = fast_two_sum(r.hi * n.hi, (r.lo * n.lo + r.hi * n.lo) + n.hi * r.lo);
  // The order matters: angle.hi must be the larger, and it is, as even the first breakpoint's
  // angle is about 0.155 against a t near 0.03.
  const Pair sum = fast_two_sum(angle.hi, t.hi);
  return {sum.hi, ((t.hi * series_tail(t.hi) + t.lo) + angle.lo) + sum.lo};
}

// For a >= 0, which was a T.
template <class Unit, Floating T>
double arctangent_of_magnitude(double a) {
  if (a < 0x1p-53) {
    return Unit::of(Pair{tiny_arctangent<T>(a), 0});
  }
  if (a < first_binade) {
    // The tail stays apart from a, so that the change of unit comes before the two are rounded
    // together.
    return Unit::of(Pair{a, series_tail(a) * a});
  }
  // From 2^54 on, 1 / a is too small to move pi/2. Infinity must also stop here, as a - b would be
  // infinite.
  return a < 0x1p54 ? Unit::of(arctangent_by_table(a)) : Unit::of_eighth_turns(2);
}

template <class Unit, Floating T>
T own_atan(T x) {
  if (is_nan(x)) {
    return x + x;
  }
  // The sign goes back on last, so -0 gives -0.
  return copy_sign(static_cast<T>(arctangent_of_magnitude<Unit, T>(abs(x))), x);
}

}  // namespace

extern "C" cout_status __ocl_quib_satan_cout_rare(const float* x, float* result) {
  return deliver(result, own_atan<Radians>(*x));
}

extern "C" cout_status __ocl_quib_datan_cout_rare(const double* x, double* result) {
  return deliver(result, own_atan<Radians>(*x));
}

extern "C" cout_status __ocl_quib_satanpi_cout_rare(const float* x, float* result) {
  return deliver(result, own_atan<RoughHalfTurns>(*x));
}

extern "C" cout_status __ocl_quib_datanpi_cout_rare(const double* x, double* result) {
  return deliver(result, own_atan<HalfTurns>(*x));
}

}  // namespace quib::atan
