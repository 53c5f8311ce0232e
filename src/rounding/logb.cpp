// logb and ilogb: floor(log2 |x|), as a floating number and as an integer.
#include "frame/export.h"
#include "frame/operands.h"
#include "rounding/callouts.h"

namespace quib::rounding {
namespace {

// The unbiased field is the exponent: 8.0F has field 130, and 130 - 127 gives 3. For a subnormal,
// normalize carries the field below 1, so that 2^-149 has field -22 and still gives -149.
template <Floating T>
cout_status floating_exponent(T x, T* result) {
  // Zero must go first: it is finite, but has no leading bit to normalize.
  if (is_zero(x)) {
    return deliver(result, raise_pole<T>(true), cout_domain);
  }
  if (!is_finite(x)) {
    // The abs turns -infinity into +infinity, as the logarithm is of |x|.
    return deliver(result, abs(quieted(x)));
  }
  return deliver(result, static_cast<T>(normalize(x).field - Format<T>::bias));
}

template <Floating T>
cout_status integer_exponent(T x, int32_t* result) {
  if (is_zero(x)) {
    return deliver(result, INT32_MIN, cout_domain);
  }
  if (!is_finite(x)) {
    // An integer cannot carry a NaN, so x is quieted only for the flag a signalling NaN raises.
    discard(quieted(x));
    return deliver(result, INT32_MAX, cout_domain);
  }
  return deliver(result, normalize(x).field - Format<T>::bias);
}

template <Floating T>
struct Ilogb {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_silogb_cout_rare, __ocl_quib_dilogb_cout_rare);

  static FastPath<I32> compute(Simd<T> x) {
    // Subnormals all have field 0 and would all give -127 in float, so they go to the callout.
    return {.value = exponent_field(x) - Format<T>::bias, .special = is_not_normal(x)};
  }
};

template <Floating T>
struct Logb {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_slogb_cout_rare, __ocl_quib_dlogb_cout_rare);

  static FastPath<Simd<T>, Mask32> compute(Simd<T> x) {
    // Both operations reject the same lanes, but their callouts deliver different types.
    auto [exponent, special] = Ilogb<T>::compute(x);
    return {.value = to_floating<T>(exponent), .special = special};
  }
};

}  // namespace

extern "C" cout_status __ocl_quib_slogb_cout_rare(const float* x, float* result) {
  return floating_exponent(*x, result);
}

extern "C" cout_status __ocl_quib_dlogb_cout_rare(const double* x, double* result) {
  return floating_exponent(*x, result);
}

extern "C" cout_status __ocl_quib_silogb_cout_rare(const float* x, int32_t* result) {
  return integer_exponent(*x, result);
}

extern "C" cout_status __ocl_quib_dilogb_cout_rare(const double* x, int32_t* result) {
  return integer_exponent(*x, result);
}

QUIB_EXPORT(logbf, Logb<float>);
QUIB_EXPORT(logb, Logb<double>);
QUIB_EXPORT(ilogbf, Ilogb<float>);
QUIB_EXPORT(ilogb, Ilogb<double>);

}  // namespace quib::rounding
