// The callouts of rsqrt. That of float works in double, and rounds once.
#include "frame/roots/callouts.h"
#include "frame/roots/seeds.h"
#include "frame/roots/tables/rsqrt_seeds.h"

namespace quib::roots {
namespace {

// ((1 - e)^(-1/2) - 1 - e/2) / e^2
constexpr double tail_polynomial[] = {
    0x1.91a80bfbf8b2ap-3, 0x1.ad28a9e3226dfp-3, 0x1.ce000c07a3b3ep-3, 0x1.f7fffec1426e4p-3,
    0x1.17ffffffe2a26p-2, 0x1.400000000138bp-2, 0x1.8000000000001p-2};

// y * (1 - e)^(-1/2), for the seed y and e = 1 - x y^2. The leading terms, y + y e / 2, are summed
// exactly. x is positive and normal.
double seeded_rsqrt(double x) {
  const Radicand<2> radicand(x);
  const double y = _drudInvSqrtHATab[radicand.nearest_point()];
  const auto m = split(radicand.reduced, 0x1p27);
  const double gap = 1 - m.hi * (y * y);
  const double excess = (y * y) * m.lo;
  const double e = gap - excess;

  const auto [gap_hi, gap_lo] = split(gap, 0x1p27);
  const auto head = fast_two_sum(y, (0.5 * y) * gap_hi);
  const double tail = (horner(e, tail_polynomial) * e * e - (excess - gap_lo) * 0.5) * y;
  return ((tail + head.lo) + head.hi) * power_of_two<double>(-radicand.quotient);
}

template <Floating T>
cout_status own_rsqrt(T x, T* result) {
  if (is_nan(x)) {
    return deliver(result, x / x);
  }
  if (is_zero(x)) {
    return deliver(result, 1 / x, cout_singularity);
  }
  if (sign_bit(x)) {
    return deliver(result, raise_invalid<T>(), cout_domain);
  }
  if (is_infinite(x)) {
    return deliver(result, 0 / x);
  }
  const double wide = x;
  const double root =
      exponent_field(wide) == 0 ? seeded_rsqrt(wide * 0x1p60) * 0x1p30 : seeded_rsqrt(wide);
  return deliver(result, static_cast<T>(root));
}

}  // namespace

extern "C" cout_status __ocl_quib_sinvsqrt_cout_rare(const float* x, float* result) {
  return own_rsqrt(*x, result);
}

extern "C" cout_status __ocl_quib_dinvsqrt_cout_rare(const double* x, double* result) {
  return own_rsqrt(*x, result);
}

}  // namespace quib::roots
