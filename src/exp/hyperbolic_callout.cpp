// The callouts of sinh and cosh. Their arguments are so large that both functions have the
// magnitude e^|x| / 2, which is computed in double for either precision.
#include "exp/callouts.h"
#include "exp/scalar_exp.h"
#include "exp/tables/hyperbolic.h"

namespace quib::exp {
namespace {

// For a finite x.
template <Floating T>
cout_status own_half_exp(T x, bool negative, T* result) {
  // 89.41599 and 710.47586: the logarithm of twice the largest number, rounded up.
  constexpr double overflow_bound = by_precision<T>(0x1.65a9fap6, 0x1.633ce8fb9f87ep9);
  if (abs(x) >= overflow_bound) {
    return deliver(result, raise_overflow<T>(negative), cout_overflow);
  }
  const auto [k, j, growth] = exp_factors(abs(x));
  const auto [hi, lo] = _drudSinhHATab[j];
  const double magnitude = times_power_of_two((growth * hi + lo) + hi, k - 1);
  return deliver(result, static_cast<T>(negative ? -magnitude : magnitude));
}

template <Floating T>
cout_status own_sinh(T x, T* result) {
  return is_finite(x) ? own_half_exp(x, sign_bit(x), result) : deliver(result, x + x);
}

template <Floating T>
cout_status own_cosh(T x, T* result) {
  return is_finite(x) ? own_half_exp(x, false, result) : deliver(result, x * x);
}

}  // namespace

extern "C" cout_status __ocl_quib_ssinh_cout_rare(const float* x, float* result) {
  return own_sinh(*x, result);
}

extern "C" cout_status __ocl_quib_dsinh_cout_rare(const double* x, double* result) {
  return own_sinh(*x, result);
}

extern "C" cout_status __ocl_quib_scosh_cout_rare(const float* x, float* result) {
  return own_cosh(*x, result);
}

extern "C" cout_status __ocl_quib_dcosh_cout_rare(const double* x, double* result) {
  return own_cosh(*x, result);
}

}  // namespace quib::exp
