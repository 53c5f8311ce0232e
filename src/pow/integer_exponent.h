// What pown and rootn do with their n.
#pragma once

#include "frame/arithmetic.h"

namespace quib::pow {

// The sign of x where n is odd, as a zero to be ORed into the power or root of |x|.
inline F32 sign_if_odd(F32 x, I32 n) { return x & bits(n << 31); }
inline F64 sign_if_odd(F64 x, I32 n) { return x & from_high_words(n << 31); }

// 1 / n to about twice double precision, with 26 bits in hi: 1 / n = hi / (1 - e), for the exact
// residual e, and that is hi * (1 + e + e^2 + ...).
template <class V>
HiLo<V> split_reciprocal(V n, std::type_identity_t<V> one, std::type_identity_t<V> split_factor) {
  const V hi = split(one / n, split_factor).hi;
  const V residual = one - n * hi;
  return {hi, ((one + residual) * residual) * hi};
}

}  // namespace quib::pow
