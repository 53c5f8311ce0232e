// The callouts of hypot. That of float works in double, and rounds once.
#include <algorithm>

#include "frame/roots/callouts.h"
#include "frame/roots/seeded_sqrt.h"

namespace quib::roots {
namespace {

// For large >= small >= 0. A far smaller square goes whole into the low part. Otherwise the sum of
// the two leading squares is rounded, which costs the root up to 0.36 ulp.
HiLo<double> sum_of_squares(double large, double small) {
  const bool far_apart = exponent_field(large) - exponent_field(small) > 6;
  const HiLo<double> a = split_in_halves(large);
  const HiLo<double> b = far_apart ? HiLo<double>{0, small} : split_in_halves(small);
  return {a.hi * a.hi + b.hi * b.hi, (a.lo * (large + a.hi) + small * b.lo) + b.hi * b.lo};
}

// For finite x, y >= 0, not both zero. The larger is scaled into [4, 8), or less far where that
// would take a power of two near the end of the range.
double scaled_hypot(double x, double y) {
  const auto [small, large] = std::minmax(x, y);
  const int field = exponent_field(large);
  const int shift = (field < 25 ? 1002 : 1025) - field;
  const auto up = power_of_two<double>(shift);
  return seeded_sqrt(sum_of_squares(large * up, small * up)) * power_of_two<double>(-shift);
}

template <Floating T>
T own_hypot(T x, T y) {
  // An infinity decides the result, even beside a NaN.
  if (is_infinite(x)) {
    return x * x;
  }
  if (is_infinite(y)) {
    return y * y;
  }
  if (is_nan(x)) {
    return x * (is_nan(y) ? y : x);
  }
  if (is_nan(y)) {
    return y * y;
  }
  return is_zero(x) && is_zero(y) ? 0 : static_cast<T>(scaled_hypot(abs(x), abs(y)));
}

}  // namespace

extern "C" cout_status __ocl_quib_shypot_cout_rare(const float* x, const float* y, float* result) {
  return deliver(result, own_hypot(*x, *y));
}

extern "C" cout_status __ocl_quib_dhypot_cout_rare(const double* x, const double* y,
                                                   double* result) {
  return deliver(result, own_hypot(*x, *y));
}

}  // namespace quib::roots
