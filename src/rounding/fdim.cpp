// fdim(x, y) = x - y if x > y, and +0 otherwise.
#include "frame/export.h"
#include "rounding/callouts.h"

namespace quib::rounding {
namespace {

// A NaN comes back as it is, y before x. Without one, the fast path's value stands.
template <Floating T>
cout_status pass_nan(T x, T y, T* result) {
  if (is_nan(x) || is_nan(y)) {
    *result = is_nan(y) ? y : x;
  }
  return cout_ok;
}

template <Floating T>
struct Fdim {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sfdim_cout_rare, __ocl_quib_dfdim_cout_rare);

  static FastPath<Simd<T>, Mask32> compute(Simd<T> x, Simd<T> y) {
    return {.value = where(x > y, x - y), .special = is_not_finite(x) | is_not_finite(y)};
  }
};

}  // namespace

extern "C" cout_status __ocl_quib_sfdim_cout_rare(const float* x, const float* y, float* result) {
  return pass_nan(*x, *y, result);
}

extern "C" cout_status __ocl_quib_dfdim_cout_rare(const double* x, const double* y,
                                                  double* result) {
  return pass_nan(*x, *y, result);
}

QUIB_EXPORT(fdimf, Fdim<float>);
QUIB_EXPORT(fdim, Fdim<double>);

}  // namespace quib::rounding
