// erf x for the special lanes: 2x / sqrt(pi) for a tiny x, and the limits at the infinities.
#include "special/erf/callouts.h"
#include "special/erf/pairs.h"

namespace quib::erf {
namespace {

constexpr double slope = 0x1.20dd750429b6dp0;  // 2 / sqrt(pi)
constexpr double slope_hi = 0x1.20dd75p0;      // 25 bits
constexpr double slope_lo = 0x1.0a6db446b8ea4p-30;
constexpr double least_with_normal_result = 0x0.e2dfc48da77b5p-1022;
constexpr double least_needing_pair = 0x1p-1034;

template <Floating T>
T at_infinity_or_nan(T x) {
  return is_nan(x) ? x + x : copy_sign(T{1}, x);
}

// Expects a tiny x: below 2^-512 the next term of the series, relatively x^2 / 3, is far too small
// to change the rounding.
double times_slope(double x) {
  // The result has at most 41 bits here, so the rounding error of slope itself stays below 2^-12
  // of its last place.
  if (abs(x) < least_needing_pair) {
    return x * slope;
  }
  const auto [hi, lo] = split_in_halves(x * lift);
  const Pair product = {slope_hi * hi, (lo * slope_lo + hi * slope_lo) + slope_hi * lo};
  // A subnormal result must not be summed first, or it would be rounded to 53 bits and again by
  // the drop.
  return abs(x) < least_with_normal_result ? drop_to_subnormal(product)
                                           : (product.hi + product.lo) * drop;
}

}  // namespace

extern "C" cout_status __ocl_quib_serf_cout_rare(const float* x, float* result) {
  // In double even the least float subnormal, 2^-149, gives a normal product.
  return deliver(result, is_finite(*x) ? static_cast<float>(*x * slope) : at_infinity_or_nan(*x));
}

extern "C" cout_status __ocl_quib_derf_cout_rare(const double* x, double* result) {
  return deliver(result, is_finite(*x) ? times_slope(*x) : at_infinity_or_nan(*x));
}

}  // namespace quib::erf
