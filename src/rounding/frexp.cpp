// frexp(x) = m and, through a pointer, e, with x = m * 2^e and 1/2 <= |m| < 1.
#include "frame/export.h"
#include "frame/operands.h"
#include "rounding/callouts.h"

namespace quib::rounding {
namespace {

template <Floating T>
constexpr int field_of_half = Format<T>::bias - 1;

// A zero, an infinity or a NaN is its own significand, with the exponent 0.
template <Floating T>
cout_status take_apart(T x, T* significand, int32_t* exponent) {
  if (is_zero(x) || !is_finite(x)) {
    *exponent = 0;
    return deliver(significand, quieted(x));
  }
  const auto [value, field] = normalize(x);
  *exponent = field - field_of_half<T>;
  return deliver(significand, with_exponent_field(value, field_of_half<T>));
}

template <Floating T>
struct Frexp {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sfrexp_cout_rare, __ocl_quib_dfrexp_cout_rare);

  static FastPath<Two<Simd<T>, I32>, Mask32> compute(Simd<T> x) {
    return {.value = {(x & ~Format<T>::exponent_mask) | bits(T{0.5}),
                      exponent_field(x) - field_of_half<T>},
            .special = is_not_normal(x)};
  }
};

}  // namespace

extern "C" cout_status __ocl_quib_sfrexp_cout_rare(const float* x, float* significand,
                                                   int32_t* exponent) {
  return take_apart(*x, significand, exponent);
}

extern "C" cout_status __ocl_quib_dfrexp_cout_rare(const double* x, double* significand,
                                                   int32_t* exponent) {
  return take_apart(*x, significand, exponent);
}

QUIB_EXPORT(frexpf, Frexp<float>);
QUIB_EXPORT(frexp, Frexp<double>);

}  // namespace quib::rounding
