// The callouts of rcbrt. That of float works in double, and rounds once.
#include "frame/roots/callouts.h"
#include "frame/roots/seeds.h"
#include "frame/roots/tables/rcbrt_seeds.h"

namespace quib::roots {
namespace {

// (1 - d)^(-1/3) = 1 + third * d + tail_polynomial(d) * d^2, with 16 bits in third.hi.
constexpr HiLo<double> third = {0x1.5556p-2, -0x1.555555556eeb1p-19};
constexpr double tail_polynomial[] = {
    0x1.76e1b29541c7ap-4, 0x1.9b8dcfa1cbb4bp-4, 0x1.c67d1021abd48p-4, 0x1.ff4c2cad96dcp-4,
    0x1.26fabb82a92c1p-3, 0x1.61f9add3d926ep-3, 0x1.c71c71c71c7c6p-3};

// t * (1 - d)^(-1/3), for the seed t and d = 1 - x t^3. The leading terms, t + t d / 3, are summed
// exactly. x is positive and normal.
double seeded_rcbrt(double x) {
  const Radicand<3> radicand(x);
  const double t = _drudInvCbrtHATab[radicand.nearest_point()];
  const auto m = split(radicand.reduced, 0x1p37);
  const double gap = 1 - m.hi * (t * t * t);
  const double excess = (t * t * t) * m.lo;
  const double d = gap - excess;

  const auto [gap_hi, gap_lo] = split(gap, 0x1p37);
  const auto head = fast_two_sum(t, (gap_hi * t) * third.hi);
  const double curve = horner(d, tail_polynomial) * d * d + third.lo * d;
  const double tail = ((curve - excess * third.hi) + gap_lo * third.hi) * t;
  return ((tail + head.lo) + head.hi) * power_of_two<double>(-radicand.quotient);
}

template <Floating T>
cout_status own_rcbrt(T x, T* result) {
  if (!is_finite(x)) {
    return deliver(result, (is_nan(x) ? x : 0) / x);
  }
  if (is_zero(x)) {
    return deliver(result, 1 / x, cout_singularity);
  }
  const double a = abs(x);
  const double root = exponent_field(a) == 0 ? seeded_rcbrt(a * 0x1p90) * 0x1p30 : seeded_rcbrt(a);
  return deliver(result, copy_sign(static_cast<T>(root), x));
}

}  // namespace

extern "C" cout_status __ocl_quib_sinvcbrt_cout_rare(const float* x, float* result) {
  return own_rcbrt(*x, result);
}

extern "C" cout_status __ocl_quib_dinvcbrt_cout_rare(const double* x, double* result) {
  return own_rcbrt(*x, result);
}

}  // namespace quib::roots
