// 1 / d without the divider, for a positive d that is normal and has a normal reciprocal.
#pragma once

#include "frame/arithmetic.h"
#include "frame/constants.h"

namespace quib::atan {

struct ReciprocalData {
  Row<float> two = 2;
  Row<double> one = 1;
  Row<uint64_t> high_word_mask = 0xffffffff00000000;
};
inline constexpr ReciprocalData reciprocal_data;

// One Newton step from the estimate: about 22 bits.
inline F32 reciprocal(F32 d) {
  const F32 estimate = reciprocal_estimate(d);
  return (opaque(reciprocal_data).two - d * estimate) * estimate;
}

// Both grades take that step: the bare estimate would be worse than the shortest polynomial.
inline F32 rough_reciprocal(F32 d) { return reciprocal(d); }

// The float estimate for the significand of d, under the negated exponent of d: 11 bits. The work
// is done on the high words where they lie, and what it makes of the low words is cleared.
inline F64 reciprocal_seed(F64 d) {
  constexpr uint32_t exponent_biases = (2 * Format<double>::bias - Format<float>::bias) << 20;
  const U32 words = as<U32>(d);
  const F32 significand = as<F32>(((words << 3) & Format<float>::fraction_mask) | bits(1.0F));
  const U32 estimate = bits(reciprocal_estimate(significand)) >> 3;
  return as<F64>(estimate + exponent_biases - (words & 0xfff00000)) &
         opaque(reciprocal_data).high_word_mask;
}

// With d * seed = 1 + e, 1 / d = seed * (1 - e + e^2 - ...). Up to e^2: about 34 bits.
inline F64 rough_reciprocal(F64 d) {
  const auto& c = opaque(reciprocal_data);
  const F64 seed = reciprocal_seed(d);
  const F64 e = d * seed - c.one;
  return seed + ((e - c.one) * e) * seed;
}

// The same up to e^4, with d split so that the products in e are exact: all 53 bits.
inline F64 reciprocal(F64 d) {
  const auto& c = opaque(reciprocal_data);
  const F64 seed = reciprocal_seed(d);
  const auto [hi, lo] = split_by_mask(d, c.high_word_mask);
  const F64 e = (hi * seed - c.one) + lo * seed;
  return seed + ((((e - c.one) * e + c.one) * e - c.one) * e) * seed;
}

}  // namespace quib::atan
