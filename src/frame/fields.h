// The exponent fields of a register, and the tests for special lanes. A field lies in the top word
// of its lane, so both precisions work on 32-bit integers, which raise no flags.
#pragma once

#include <limits>

#include "frame/constants.h"
#include "frame/lanes.h"

namespace quib {

template <Floating T>
struct TopWord {
  static constexpr int fraction_bits = by_precision<T>(23, 20);
  static constexpr int32_t exponent_mask = Format<T>::top_exponent_field << fraction_bits;
};

inline I32 top_words(F32 x) { return signed_bits(x); }
inline I32 top_words(F64 x) { return high_words(x); }

// The exponent fields, where they lie.
template <Floating T>
I32 exponent_bits(Simd<T> x) {
  return top_words(x) & TopWord<T>::exponent_mask;
}

// The biased exponents.
template <Floating T>
I32 exponent_field(Simd<T> x) {
  return exponent_bits(x) >> TopWord<T>::fraction_bits;
}

// x with its biased exponents replaced. They must fit the field.
template <Floating T>
Simd<T> with_exponent_field(Simd<T> x, I32 field) {
  const Simd<T> rest = x & ~Format<T>::exponent_mask;
  const I32 top = field << TopWord<T>::fraction_bits;
  if constexpr (std::same_as<T, float>) {
    return rest | bits(top);
  } else {
    return rest | from_high_words(top);
  }
}

// k, moved into the exponent field. Its high bits, such as a shifter's, fall off the top.
inline U32 as_exponent(U32 k) { return k << Format<float>::fraction_bits; }
inline U64 as_exponent(U64 k) { return k << Format<double>::fraction_bits; }

// x * 2^k and x / 2^k by integer arithmetic, given as_exponent(k). The caller keeps the result in
// the normal range.
template <Floating T>
Simd<T> add_to_exponent(Simd<T> x, Operand<Unsigned<T>> exponent) {
  return as<Simd<T>>(bits(x) + exponent);
}

template <Floating T>
Simd<T> subtract_from_exponent(Simd<T> x, Operand<Unsigned<T>> exponent) {
  return as<Simd<T>>(bits(x) - exponent);
}

// ---- Tests for special lanes

// The words in [first, end). An offset moves `first` to the least integer, so that one comparison
// tests both ends.
class WordRange {
 public:
  consteval WordRange(int32_t first, int32_t end)
      : offset_(INT32_MIN + first), last_(INT32_MIN + (end - first - 1)) {}

  Mask32 excludes(I32 words) const { return words - offset_ > last_; }

  template <Floating T>
  Mask32 excludes(Simd<T> x) const {
    return excludes(top_words(x));
  }

 private:
  Row<int32_t> offset_;
  Row<int32_t> last_;
};

template <Floating T>
inline constexpr WordRange positive_normals = {top_word(std::numeric_limits<T>::min()),
                                               TopWord<T>::exponent_mask};

inline Mask32 same_bits(F32 x, F32 y) { return bits(x) == bits(y); }
inline Mask32 same_bits(F64 x, F64 y) { return (high_words(x ^ y) | low_words(x ^ y)) == 0; }

// Infinities and NaNs.
template <Floating T>
Mask32 is_not_finite(Simd<T> x) {
  return exponent_bits(x) == TopWord<T>::exponent_mask;
}

// Those, and zeros and subnormals: the fields that are 0 or 1 once 1 is added.
template <Floating T>
Mask32 is_not_normal(Simd<T> x) {
  constexpr int32_t one = 1 << TopWord<T>::fraction_bits;
  return ((top_words(x) + one) & (TopWord<T>::exponent_mask - one)) == 0;
}

}  // namespace quib
