// The callouts of atan2 and atan2pi. Those of float work in double, and round once.
#include "atan/breakpoint.h"
#include "atan/callouts.h"
#include "atan/edges.h"
#include "atan/units.h"

namespace quib::atan {
namespace {

// n / d, given both in halves.
Pair quotient(Pair n, Pair d) {
  const Pair r = reciprocal(d);
  return fast_two_sum(r.hi * n.hi, (r.lo * n.lo + n.hi * r.lo) + n.lo * r.hi);
}

// t + t p
Pair plus_tail(Pair whole_t, double whole_p) {
  const Pair t = shortened(whole_t);
  const Pair p = split_in_halves(whole_p);
  const Pair sum = two_sum(p.hi * t.hi, t.hi);
  return {sum.hi, (t.lo + sum.lo) + ((p.lo * t.lo + p.hi * t.lo) + p.lo * t.hi)};
}

Pair add(Pair a, Pair b) {
  const Pair sum = two_sum(a.hi, b.hi);
  return {sum.hi, (sum.lo + a.lo) + b.lo};
}

// atan(y / x), for positive arguments whose exponent fields are less than 54 apart.
Pair first_quadrant(double unscaled_y, double unscaled_x) {
  const double q = unscaled_y / unscaled_x;

  // With y near 1, no product below overflows or underflows.
  const int exponent = std::clamp(exponent_field(unscaled_y) - Format<double>::bias, -1022, 1022);
  const double y = unscaled_y * power_of_two<double>(-exponent);
  const double x = unscaled_x * power_of_two<double>(-exponent);

  if (q < first_binade) {
    return plus_tail(quotient(split_in_halves(y), split_in_halves(x)), series_tail(q));
  }
  const auto [b, angle] = breakpoint_near(q);
  const Pair t = quotient(plus_multiple(y, -b, x), plus_multiple(x, b, y));
  return add(plus_tail(t, series_tail(t.hi)), angle);
}

// The angle of (x, y) for y > 0, off the edges. Both were Ts.
template <class Unit, Floating T>
double upper_half_plane(double y, double x) {
  const int steepness = exponent_field(y) - exponent_field(x);
  if (steepness <= -54) {
    return sign_bit(x) ? Unit::of_eighth_turns(4) : Unit::of(tiny_arctangent<T>(y / x));
  }
  if (steepness >= 74) {
    return Unit::of_eighth_turns(2);
  }
  if (steepness >= 54) {
    return Unit::of(Pair{half_pi.hi, half_pi.lo - x / y});
  }
  const Pair angle = first_quadrant(y, abs(x));
  return Unit::of(sign_bit(x) ? add({-angle.hi, -angle.lo}, multiples_of_quarter_pi[4]) : angle);
}

template <class Unit, Floating T>
T own_atan2(T y, T x) {
  if (is_nan(y) || is_nan(x)) {
    return y + x;
  }
  const double angle = is_on_edge(y, x) ? Unit::of_eighth_turns(eighth_turns(y, x))
                                        : upper_half_plane<Unit, T>(abs(y), x);
  return copy_sign(static_cast<T>(angle), y);
}

}  // namespace

extern "C" cout_status __ocl_quib_satan2_cout_rare(const float* y, const float* x, float* result) {
  return deliver(result, own_atan2<Radians>(*y, *x));
}

extern "C" cout_status __ocl_quib_datan2_cout_rare(const double* y, const double* x,
                                                   double* result) {
  return deliver(result, own_atan2<Radians>(*y, *x));
}

extern "C" cout_status __ocl_quib_satan2pi_cout_rare(const float* y, const float* x,
                                                     float* result) {
  return deliver(result, own_atan2<RoughHalfTurns>(*y, *x));
}

extern "C" cout_status __ocl_quib_datan2pi_cout_rare(const double* y, const double* x,
                                                     double* result) {
  return deliver(result, own_atan2<HalfTurns>(*y, *x));
}

}  // namespace quib::atan
