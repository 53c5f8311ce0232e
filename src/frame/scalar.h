// The IEEE 754 formats, and a number's bit pattern.
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace quib {

using std::int32_t;
using std::int64_t;
using std::uint32_t;
using std::uint64_t;

template <class T>
concept Floating = std::same_as<T, float> || std::same_as<T, double>;

// The integer types as wide as T.
template <class T>
using Unsigned = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
template <class T>
using Signed = std::make_signed_t<Unsigned<T>>;

// Whichever of the two belongs to the precision T.
template <Floating T>
constexpr auto by_precision(auto for_float, auto for_double) {
  if constexpr (std::same_as<T, float>) {
    return for_float;
  } else {
    return for_double;
  }
}

// The same for constant blocks and tables, which must not be copied.
template <Floating T>
constexpr const auto& data_for(const auto& for_float, const auto& for_double) {
  return *by_precision<T>(&for_float, &for_double);
}

template <Floating T>
struct Format {
  using Bits = Unsigned<T>;
  static constexpr int fraction_bits = by_precision<T>(23, 52);
  static constexpr int bias = by_precision<T>(127, 1023);
  static constexpr int top_exponent_field = 2 * bias + 1;  // of infinities and NaNs
  static constexpr Bits sign_mask = Bits{1} << (8 * sizeof(T) - 1);
  static constexpr Bits magnitude_mask = sign_mask - 1;
  static constexpr Bits fraction_mask = (Bits{1} << fraction_bits) - 1;
  static constexpr Bits exponent_mask = magnitude_mask - fraction_mask;
};

// The number with a given bit pattern.
constexpr float f32(uint32_t pattern) { return std::bit_cast<float>(pattern); }
constexpr double f64(uint64_t pattern) { return std::bit_cast<double>(pattern); }

template <Floating T>
constexpr T from_bits(Unsigned<T> pattern) {
  return std::bit_cast<T>(pattern);
}

template <Floating T>
constexpr Unsigned<T> bits(T x) {
  return std::bit_cast<Unsigned<T>>(x);
}

template <Floating T>
constexpr Unsigned<T> magnitude_bits(T x) {
  return bits(x) & Format<T>::magnitude_mask;
}

template <Floating T>
constexpr Unsigned<T> fraction_field(T x) {
  return bits(x) & Format<T>::fraction_mask;
}

// The biased exponent.
template <Floating T>
constexpr int exponent_field(T x) {
  return static_cast<int>(magnitude_bits(x) >> Format<T>::fraction_bits);
}

constexpr uint32_t high_word(double x) { return static_cast<uint32_t>(bits(x) >> 32); }
constexpr uint32_t low_word(double x) { return static_cast<uint32_t>(bits(x)); }

// The 32 bits that hold the sign and the exponent: all of a float, the high word of a double.
template <Floating T>
constexpr int32_t top_word(T x) {
  return static_cast<int32_t>(bits(x) >> (8 * sizeof(T) - 32));
}

// These look at the bits alone, so they raise no flag, whatever x is.
constexpr bool sign_bit(Floating auto x) { return bits(x) != magnitude_bits(x); }
constexpr bool is_zero(Floating auto x) { return magnitude_bits(x) == 0; }

template <Floating T>
constexpr bool is_finite(T x) {
  return magnitude_bits(x) < Format<T>::exponent_mask;
}

template <Floating T>
constexpr bool is_infinite(T x) {
  return magnitude_bits(x) == Format<T>::exponent_mask;
}

template <Floating T>
constexpr bool is_nan(T x) {
  return magnitude_bits(x) > Format<T>::exponent_mask;
}

constexpr float abs(float x) { return __builtin_fabsf(x); }
constexpr double abs(double x) { return __builtin_fabs(x); }
constexpr float copy_sign(float x, float sign) { return __builtin_copysignf(x, sign); }
constexpr double copy_sign(double x, double sign) { return __builtin_copysign(x, sign); }
inline float sqrt(float x) { return __builtin_sqrtf(x); }
inline double sqrt(double x) { return __builtin_sqrt(x); }

// 2^n, for an n in the normal range.
template <Floating T>
constexpr T power_of_two(int n) {
  return from_bits<T>(static_cast<Unsigned<T>>(n + Format<T>::bias) << Format<T>::fraction_bits);
}

// x with its biased exponent replaced; sign and fraction stay.
template <Floating T>
constexpr T with_exponent_field(T x, int field) {
  const auto exponent = static_cast<Unsigned<T>>(field) << Format<T>::fraction_bits;
  return from_bits<T>((bits(x) & ~Format<T>::exponent_mask) |
                      (exponent & Format<T>::exponent_mask));
}

}  // namespace quib
