// An integer's pieces, rounded in any mode by additions that round to nearest: the directed modes
// take a neighbour of the integer, and step to the other one if it lies on the wrong side.
#pragma once

#include "convert/pieces.h"

namespace quib::convert {

// The adjacent magnitude where the mask holds, which is -1 as an integer. Only an inexact value is
// stepped, so this is never near zero or infinity.
template <Floating T>
Simd<T> grow_where(MaskOf<T> mask, Simd<T> x) {
  return as<Simd<T>>(bits(x) - mask.ones);
}

template <Floating T>
Simd<T> shrink_where(MaskOf<T> mask, Simd<T> x) {
  return as<Simd<T>>(bits(x) + mask.ones);
}

template <Rounding Mode>
auto round_unsigned(const auto& pieces) {
  if constexpr (Mode == Rounding::nearest_even) {
    return pieces.nearest();
  } else {
    const auto [value, too_large, too_small] = pieces.neighbour();
    return Mode == Rounding::up ? grow_where(too_small, value) : shrink_where(too_large, value);
  }
}

// The pieces are those of the magnitude. Down and up round it away from zero for one sign, and
// toward zero for the other.
template <Rounding Mode, class Bits>
auto round_magnitude(const auto& pieces, Mask<Bits> negative) {
  const auto [value, too_large, too_small] = pieces.neighbour();
  if constexpr (Mode == Rounding::down) {
    return grow_where(too_small & negative, shrink_where(and_not(too_large, negative), value));
  } else if constexpr (Mode == Rounding::up) {
    return grow_where(and_not(too_small, negative), shrink_where(too_large & negative, value));
  } else {
    return round_unsigned<Mode>(pieces);
  }
}

template <Rounding Mode, class Bits>
auto round_signed(const auto& pieces, Mask<Bits> negative) {
  const auto magnitude = round_magnitude<Mode>(pieces, negative);
  return magnitude | where(negative, piece_data<typename decltype(magnitude)::Lane>().sign_mask);
}

}  // namespace quib::convert
