// The callouts of fmod, remainder and remquo, which divide the significands a bit at a time.
#include "frame/operands.h"
#include "rounding/callouts.h"

namespace quib::rounding {
namespace {

// significand * 2^(field - bias - fraction_bits), given that the format holds it exactly.
template <Floating T>
T assemble(Unsigned<T> significand, int field) {
  if (significand == 0) {
    return 0;
  }
  const int shift = Format<T>::fraction_bits + 1 - std::bit_width(significand);
  significand <<= shift;
  field -= shift;
  return field >= 1 ? with_exponent_field(from_bits<T>(significand), field)
                    : from_bits<T>(significand >> (1 - field));
}

template <Floating T>
struct Division {
  uint32_t quotient;  // its last 32 bits
  T rest;
};

// |x| = quotient * |y| + rest, with 0 <= rest < |y|, for a finite x and a y that is neither zero
// nor a NaN. Restoring division, in at most 277 steps for float and 2098 for double.
template <Floating T>
Division<T> divide(T x, T y) {
  if (magnitude_bits(x) < magnitude_bits(y)) {
    return {.quotient = 0, .rest = abs(x)};
  }
  const Normalized<T> dividend = normalize(x);
  const Normalized<T> divisor = normalize(y);
  Unsigned<T> rest = dividend.significand();
  uint32_t quotient = 0;
  for (int field = dividend.field; field >= divisor.field; --field) {
    const bool fits = rest >= divisor.significand();
    quotient = 2 * quotient + fits;
    rest = 2 * (fits ? rest - divisor.significand() : rest);
  }
  return {.quotient = quotient, .rest = assemble<T>(rest / 2, divisor.field)};
}

// |x| - trunc(|x|), for a finite |x| >= 1.
template <Floating T>
T fractional_part(T x) {
  const int whole_bits = exponent_field(x) - Format<T>::bias;
  if (whole_bits >= Format<T>::fraction_bits) {
    return 0;
  }
  return abs(x) - from_bits<T>(magnitude_bits(x) & ~(Format<T>::fraction_mask >> whole_bits));
}

template <Floating T>
cout_status truncated_remainder(T x, T y, T* result) {
  if (is_nan(x) || is_nan(y)) {
    return deliver(result, first_nan(y, x));
  }
  if (is_zero(y)) {
    return deliver(result, raise_invalid<T>(), cout_singularity);
  }
  if (is_infinite(x)) {
    return deliver(result, raise_invalid<T>(), by_precision<T>(cout_singularity, cout_ok));
  }
  const bool needs_no_division = abs(y) == 1 && abs(x) > 1;
  return deliver(result, copy_sign(needs_no_division ? fractional_part(x) : divide(x, y).rest, x));
}

// Whether the next multiple of y is the nearer one or, at a tie, the even one.
template <Floating T>
bool rounds_up(Division<T> division, T y) {
  if (exponent_field(division.rest) == Format<T>::top_exponent_field - 1) {
    return true;  // twice the rest would overflow
  }
  const T twice = division.rest + division.rest;
  return twice > abs(y) || (twice == abs(y) && division.quotient % 2 == 1);
}

// The quotient has the sign of x / y, and the last 31 bits of its magnitude.
template <Floating T>
cout_status rounded_remainder(T x, T y, T* result, int32_t* quotient) {
  *quotient = 0;
  if (is_nan(x) || is_nan(y)) {
    return deliver(result, first_nan(x, y));
  }
  if (is_zero(y)) {
    return deliver(result, raise_invalid<T>(), by_precision<T>(cout_domain, cout_ok));
  }
  if (is_infinite(x)) {
    return deliver(result, raise_invalid<T>());
  }
  if (is_infinite(y)) {
    return deliver(result, x);
  }

  Division<T> division = divide(x, y);
  if (rounds_up(division, y)) {
    division = {.quotient = division.quotient + 1, .rest = division.rest - abs(y)};
  }
  const auto magnitude = static_cast<int32_t>(division.quotient & INT32_MAX);
  *quotient = sign_bit(x) == sign_bit(y) ? magnitude : -magnitude;
  return deliver(result, sign_bit(x) ? -division.rest : division.rest);
}

}  // namespace

extern "C" cout_status __ocl_quib_sfmod_cout_rare(const float* x, const float* y, float* result) {
  return truncated_remainder(*x, *y, result);
}

extern "C" cout_status __ocl_quib_dfmod_cout_rare(const double* x, const double* y,
                                                  double* result) {
  return truncated_remainder(*x, *y, result);
}

extern "C" cout_status __ocl_quib_sremainder_cout_rare(const float* x, const float* y,
                                                       float* result) {
  int32_t unused = 0;
  return rounded_remainder(*x, *y, result, &unused);
}

extern "C" cout_status __ocl_quib_dremainder_cout_rare(const double* x, const double* y,
                                                       double* result) {
  int32_t unused = 0;
  return rounded_remainder(*x, *y, result, &unused);
}

extern "C" cout_status __ocl_quib_sremquo_cout_rare(const float* x, const float* y, float* result,
                                                    int32_t* quotient) {
  return rounded_remainder(*x, *y, result, quotient);
}

extern "C" cout_status __ocl_quib_dremquo_cout_rare(const double* x, const double* y,
                                                    double* result, int32_t* quotient) {
  return rounded_remainder(*x, *y, result, quotient);
}

}  // namespace quib::rounding
