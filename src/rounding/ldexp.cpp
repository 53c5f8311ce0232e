// ldexp(x, n) = x * 2^n, rounded only where it is subnormal.
#include "frame/export.h"
#include "frame/operands.h"
#include "rounding/callouts.h"

namespace quib::rounding {
namespace {

// An n of this size takes any x out of range, so a larger one need not wrap the sum around.
constexpr int32_t reach = 65536;

template <Floating T>
cout_status scale(T x, int32_t n, T* result) {
  if (is_zero(x) || !is_finite(x)) {
    return deliver(result, quieted(x));
  }
  const Normalized<T> normal = normalize(x);
  const int field = normal.field + std::clamp(n, -reach, reach);
  if (field >= Format<T>::top_exponent_field) {
    return deliver(result, raise_overflow<T>(sign_bit(x)), cout_overflow);
  }
  if (field >= 1) {
    return deliver(result, with_exponent_field(normal.value, field));
  }
  if (field >= -Format<T>::fraction_bits) {
    // Built in the normal range, so that one multiplication does all the rounding.
    const T lifted = with_exponent_field(normal.value, field + subnormal_lift<T>);
    if (const T subnormal = lifted * power_of_two<T>(-subnormal_lift<T>); !is_zero(subnormal)) {
      return deliver(result, subnormal);
    }
  }
  return deliver(result, raise_underflow<T>(sign_bit(x)), cout_underflow);
}

I32 within_reach(I32 n) {
  const I32 capped = select(n > reach, I32(reach), n);
  return select(capped > -reach, capped, I32(-reach));
}

// While x and the result are normal, n just adds to the exponent field.
template <Floating T>
struct Ldexp {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sldexp_cout_rare, __ocl_quib_dldexp_cout_rare);
  static constexpr T floating_fill = 1;
  static constexpr WordRange normal_fields = {1, Format<T>::top_exponent_field};

  static FastPath<Simd<T>, Mask32> compute(Simd<T> x, I32 n) {
    const I32 field = exponent_field(x) + within_reach(n);
    return {.value = with_exponent_field(x, field),
            .special = is_not_normal(x) | normal_fields.excludes(field)};
  }
};

}  // namespace

extern "C" cout_status __ocl_quib_sldexp_cout_rare(const float* x, const int32_t* n,
                                                   float* result) {
  return scale(*x, *n, result);
}

extern "C" cout_status __ocl_quib_dldexp_cout_rare(const double* x, const int32_t* n,
                                                   double* result) {
  return scale(*x, *n, result);
}

QUIB_EXPORT(ldexpf, Ldexp<float>);
QUIB_EXPORT(ldexp, Ldexp<double>);

}  // namespace quib::rounding
