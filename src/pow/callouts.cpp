// The special operands of the four powers, as C99 Annex F and OpenCL C have them. All others go to
// own_pow. An overflow or underflow raises its flag, but has the status cout_ok.
#include "pow/callouts.h"

#include "pow/integer_exponent.h"
#include "pow/scalar_power.h"

namespace quib::pow {
namespace {

enum class Parity { even, odd, not_an_integer };

Parity parity_of(int32_t n) { return n % 2 == 0 ? Parity::even : Parity::odd; }

// Infinities count as even. Zeros and NaNs are settled before their parity matters.
template <Floating T>
Parity parity_of(T y) {
  using F = Format<T>;
  const int exponent = exponent_field(y) - F::bias;
  if (exponent < 0) {
    return Parity::not_an_integer;
  }
  if (exponent > F::fraction_bits) {
    return Parity::even;
  }
  // This moves the units bit next to the fraction field. For 1 it is the bias's last bit, a one.
  const Unsigned<T> shifted = bits(y) << exponent;
  if ((shifted & F::fraction_mask) != 0) {
    return Parity::not_an_integer;
  }
  return (shifted >> F::fraction_bits) % 2 == 0 ? Parity::even : Parity::odd;
}

template <Floating T>
struct Exponent {
  T value;
  Parity parity = parity_of(value);
  T remainder = 0;  // of an n that T cannot hold
};

template <Floating T>
cout_status pow_callout(T x, Exponent<T> exponent, T* result) {
  const T y = exponent.value;
  if (x == 1 || is_zero(y)) {
    discard(x + y);  // a signalling NaN is still invalid
    return deliver(result, 1);
  }
  if (is_nan(x)) {
    discard(x + y);
    return deliver(result, x + x);
  }
  if (is_nan(y)) {
    return deliver(result, x + y);
  }

  const T sign = sign_bit(x) && exponent.parity == Parity::odd ? -1 : 1;
  if (is_zero(x)) {
    return sign_bit(y) ? deliver(result, raise_pole<T>(sign_bit(sign)), cout_domain)
                       : deliver(result, sign * 0);
  }
  if (sign_bit(x) && is_finite(x) && exponent.parity == Parity::not_an_integer) {
    return deliver(result, raise_invalid<T>(), cout_domain);
  }
  if (x == -1) {
    return deliver(result, sign);
  }
  if (is_infinite(x) || is_infinite(y)) {
    const bool grows = (abs(x) > 1) != sign_bit(y);
    return deliver(result, sign * (grows ? infinity<T> : 0));
  }
  return deliver(result, own_pow(x, y, sign, [&] {
                   const auto [hi, lo] = split_in_halves(y);
                   return HiLo<T>{hi, lo + exponent.remainder};
                 }));
}

template <Floating T>
cout_status pown_callout(T x, int32_t n, T* result) {
  const auto rounded = static_cast<T>(n);
  const auto remainder = static_cast<T>(n - static_cast<int64_t>(rounded));
  return pow_callout(x, {rounded, parity_of(n), remainder}, result);
}

// powr is e^(y * ln x): a NaN wherever that product is, and otherwise pow. A base of -0 is +0.
template <Floating T>
cout_status powr_callout(T x, T y, T* result) {
  const bool log_is_infinite = is_zero(x) || x == infinity<T>;
  if (is_nan(x) || (log_is_infinite && is_zero(y)) || (x == 1 && !is_finite(y))) {
    return deliver(result, raise_invalid<T>());
  }
  if (is_zero(x) && !is_nan(y)) {
    return deliver(result, sign_bit(y) ? raise_pole<T>() : 0);
  }
  if (sign_bit(x)) {
    return deliver(result, raise_invalid<T>(), cout_domain);
  }
  return pow_callout(x, {y}, result);
}

// Both precisions work in double. A float result needs no more of 1 / n than its rounded value.
template <Floating T>
T own_rootn(double x, int32_t n) {
  const bool odd = parity_of(n) == Parity::odd;
  const double y = 1.0 / n;
  if (n == 0 || (sign_bit(x) && !odd && !is_zero(x))) {
    return raise_invalid<T>();
  }
  const double sign = sign_bit(x) && odd ? -1 : 1;
  const double magnitude = abs(x);
  if (is_nan(x)) {
    return magnitude + y;
  }
  if (is_zero(x) || is_infinite(x) || magnitude == 1) {
    return n > 0 ? sign * magnitude : sign / magnitude;
  }
  return own_pow(x, y, sign, [&] {
    return std::same_as<T, float> ? split_in_halves(y) : split_reciprocal<double>(n, 1, 0x1p27 + 1);
  });
}

}  // namespace

extern "C" cout_status __ocl_quib_spow_cout_rare(const float* x, const float* y, float* result) {
  return pow_callout(*x, {*y}, result);
}

extern "C" cout_status __ocl_quib_dpow_cout_rare(const double* x, const double* y, double* result) {
  return pow_callout(*x, {*y}, result);
}

extern "C" cout_status __ocl_quib_spowr_cout_rare(const float* x, const float* y, float* result) {
  return powr_callout(*x, *y, result);
}

extern "C" cout_status __ocl_quib_dpowr_cout_rare(const double* x, const double* y,
                                                  double* result) {
  return powr_callout(*x, *y, result);
}

extern "C" cout_status __ocl_quib_spown_cout_rare(const float* x, const int32_t* n, float* result) {
  return pown_callout(*x, *n, result);
}

extern "C" cout_status __ocl_quib_dpown_cout_rare(const double* x, const int32_t* n,
                                                  double* result) {
  return pown_callout(*x, *n, result);
}

extern "C" cout_status __ocl_quib_srootn_cout_rare(const float* x, const int32_t* n,
                                                   float* result) {
  return deliver(result, own_rootn<float>(*x, *n));
}

extern "C" cout_status __ocl_quib_drootn_cout_rare(const double* x, const int32_t* n,
                                                   double* result) {
  return deliver(result, own_rootn<double>(*x, *n));
}

}  // namespace quib::pow
