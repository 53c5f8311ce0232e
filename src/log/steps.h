// Small steps that the logarithms share.
#pragma once

#include <limits>

#include "frame/export.h"
#include "frame/polynomial.h"

namespace quib::log {

// The arguments that a fast path handles: the positive normal numbers, unless others are given.
template <Floating T>
struct FastRange {
  Row<T> lowest = std::numeric_limits<T>::min();
  Row<T> highest = std::numeric_limits<T>::max();

  MaskOf<T> excludes(Simd<T> x) const { return (x < lowest) | not_less_equal(x, highest); }
};

// 1 + x exactly, for x >= -1.
template <class V>
HiLo<V> one_plus_exactly(V x, std::type_identity_t<V> one) {
  return fast_two_sum(max(one, x), min(one, x));
}

// t c(t), with its even and its odd powers summed apart.
template <class V>
V even_plus_odd_powers(V t, const auto& c) {
  const V square = t * t;
  return odd_chain(square, c) * square + even_chain(square, c) * t;
}

}  // namespace quib::log
