// A polynomial as several Horner chains, which the processor runs side by side.
#pragma once

#include "frame/arithmetic.h"

namespace quib::atan {

// Of the coefficients c, leading one first, takes those of degree Lowest, Lowest + Stride, ... as a
// polynomial in `power`, which is u^Stride.
template <int Lowest, int Stride, class V, class Coefficient, std::size_t N>
V chain(V power, const Coefficient (&c)[N]) {
  constexpr int span = N - 1 - Lowest;
  constexpr int leading = span % Stride;
  V sum = c[leading];
  unrolled<span / Stride>([&](int i) { sum = sum * power + c[leading + (i + 1) * Stride]; });
  return sum;
}

template <class V>
V in_two_chains(V u, const auto& c) {
  const V u2 = u * u;
  return chain<1, 2>(u2, c) * u + chain<0, 2>(u2, c);
}

template <class V>
V in_four_chains(V u, const auto& c) {
  const V u2 = u * u;
  const V u4 = u2 * u2;
  const V low = chain<0, 4>(u4, c) + chain<1, 4>(u4, c) * u;
  return low + ((chain<3, 4>(u4, c) * u2) * u + chain<2, 4>(u4, c) * u2);
}

}  // namespace quib::atan
