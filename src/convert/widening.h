// From one register of floating lanes to 64-bit integers. No instruction of these tiers converts
// such lanes, so the integer is put together from the fields of the number.
#pragma once

#include "convert/conversion.h"

namespace quib::convert {

// The three bounds are top words.
template <Floating T>
struct To64Data {
  using F = Format<T>;
  Row<Unsigned<T>> magnitude_mask = F::magnitude_mask;
  Row<Unsigned<T>> fraction_mask = F::fraction_mask;
  Row<Unsigned<T>> implicit_bit = F::fraction_mask + 1;
  Row<Unsigned<T>> shift_bias = F::bias + F::fraction_bits;
  Row<T> shifter = power_of_two<T>(F::fraction_bits);
  Row<int32_t> largest_small = top_word_of_power<T>(F::fraction_bits) - 1;
  Row<int32_t> largest_signed = top_word_of_power<T>(63) - 1;
  Row<int32_t> largest_unsigned = top_word_of_power<T>(64) - 1;
  Row<uint64_t> indefinite = 0x8000000000000000;
  Row<uint64_t> signed_maximum = INT64_MAX;
};
inline constexpr To64Data<float> __ocl_quib_scvtfpto64_data;
inline constexpr To64Data<double> __ocl_quib_dcvtfpto64_data;

// As many 64-bit lanes as a register has lanes of T.
template <Floating T>
using Widened = Vector<uint64_t, Simd<T>::lanes>;

// Builds each register of the result by calling make(pair), where pair(v) gives the two lanes of a
// number or a mask that belong to that register, 64 bits wide.
template <Floating T>
Widened<T> pair_by_pair(auto make) {
  if constexpr (std::same_as<T, double>) {
    return {make([](auto v) { return v; })};
  } else {
    return {make([](auto v) { return widen(v); }), make([](auto v) { return widen_high(v); })};
  }
}

// The lanes in which the top word of a magnitude is above the given one. A NaN's always is.
template <Floating T>
MaskOf<T> exceeds(Simd<T> magnitude, I32 top_word) {
  const Mask32 words = as<I32>(magnitude) > top_word;
  if constexpr (std::same_as<T, float>) {
    return words;
  } else {
    return {as<U64>(shuffle<1, 1, 3, 3>(words.ones))};
  }
}

// The integer digits * 2^shift.
template <Floating T>
struct Scaled {
  Simd<Unsigned<T>> digits;
  Simd<Unsigned<T>> shift;

  U64 integer(auto pair) const { return shift_left(pair(digits), pair(shift)); }
};

// With p fraction bits, an integral magnitude of 2^p or more is its significand times a power of
// two, and a smaller one appears in the fraction of its sum with 2^p. A NaN is shifted out to zero.
template <Floating T>
Scaled<T> unpack(Simd<T> magnitude, const To64Data<T>& c) {
  const auto large = exceeds(magnitude, c.largest_small);
  const auto source = select(large, magnitude, magnitude + c.shifter);
  return {.digits = (bits(source) & c.fraction_mask) | where(large, c.implicit_bit),
          .shift = where(large, (bits(magnitude) >> Format<T>::fraction_bits) - c.shift_bias)};
}

}  // namespace quib::convert
