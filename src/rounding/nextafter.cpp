// nextafter(x, y): the neighbour of x toward y. Neighbours' bit patterns differ by one.
#include "frame/export.h"
#include "frame/operands.h"
#include "rounding/callouts.h"

namespace quib::rounding {
namespace {

// For an x that is not y.
template <Floating T>
T neighbour(T x, T y) {
  if (is_zero(x)) {
    return copy_sign(std::numeric_limits<T>::denorm_min(), y);
  }
  const bool outward = sign_bit(x) == sign_bit(y) && magnitude_bits(x) < magnitude_bits(y);
  return from_bits<T>(outward ? bits(x) + 1 : bits(x) - 1);
}

template <Floating T>
cout_status step_toward(T x, T y, T* result) {
  if (is_nan(x) || is_nan(y)) {
    return deliver(result, first_nan(x, y));
  }
  if (x == y) {
    return deliver(result, y);
  }
  const T next = neighbour(x, y);
  if (is_infinite(next)) {
    discard(raise_overflow<T>());
    return deliver(result, next, cout_overflow);
  }
  if (exponent_field(next) == 0) {
    discard(raise_underflow<T>());
    return deliver(result, next, cout_underflow);
  }
  return deliver(result, next);
}

// The fast path keeps only arguments of opposite signs, where the step is toward zero.
struct NextafterFloat {
  static constexpr auto callout = __ocl_quib_snextafter_cout_rare;

  static FastPath<F32> compute(F32 x, F32 y) {
    const F32 next = as<F32>(bits(x) - 1);
    const Mask32 same_sign = signed_bits(x ^ y) > -1;
    return {.value = next,
            .special = is_not_normal(x) | is_not_normal(y) | is_not_normal(next) | same_sign};
  }
};

// Between equal signs, the difference of the patterns is negative where |x| < |y|.
struct NextafterDouble {
  static constexpr auto callout = __ocl_quib_dnextafter_cout_rare;

  static FastPath<F64, Mask32> compute(F64 x, F64 y) {
    const Mask64 outward = sign_bit(and_not(bits(x) - bits(y), bits(x ^ y)));
    const F64 next = as<F64>(bits(x) - 1 + where(outward, U64(2)));
    return {.value = next,
            .special = is_not_normal(x) | is_not_normal(y) | is_not_normal(next) | same_bits(x, y)};
  }
};

}  // namespace

extern "C" cout_status __ocl_quib_snextafter_cout_rare(const float* x, const float* y,
                                                       float* result) {
  return step_toward(*x, *y, result);
}

extern "C" cout_status __ocl_quib_dnextafter_cout_rare(const double* x, const double* y,
                                                       double* result) {
  return step_toward(*x, *y, result);
}

QUIB_EXPORT(nextafterf, NextafterFloat);
QUIB_EXPORT(nextafter, NextafterDouble);

}  // namespace quib::rounding
