// A polynomial as several Horner chains, which the processor runs side by side. Coefficients are
// listed with the leading one first, as for `horner`.
#pragma once

#include "frame/arithmetic.h"

namespace quib {

// The coefficients of degree Lowest, Lowest + Stride, ..., as a polynomial in `power` = t^Stride.
template <int Lowest, int Stride, class V, class Coefficient, std::size_t N>
V chain(V power, const Coefficient (&p)[N]) {
  constexpr int span = N - 1 - Lowest;
  constexpr int leading = span % Stride;
  V sum = p[leading];
  unrolled<span / Stride>([&](int i) { sum = sum * power + p[leading + (i + 1) * Stride]; });
  return sum;
}

// p(t) = even(t^2) + t * odd(t^2).
template <class V>
V even_chain(V square, const auto& p) {
  return chain<0, 2>(square, p);
}

template <class V>
V odd_chain(V square, const auto& p) {
  return chain<1, 2>(square, p);
}

// p(t), in those two chains.
template <class V>
V even_odd(V t, const auto& p) {
  const V square = t * t;
  return even_chain(square, p) + odd_chain(square, p) * t;
}

}  // namespace quib
