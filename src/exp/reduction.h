// The argument reduction of the exponentials.
//
// With step = log_b(2) / N and x = n * step + r,
//
//   b^x = 2^(n/N) * b^r = 2^k * 2^(j/N) * b^r,   where n = k * N + j and 0 <= j < N.
//
// 2^k is an addition to the exponent field, 2^(j/N) an entry of a table, and b^r a polynomial: the
// longer the table, the smaller r and the lower the degree. N = 1 needs no table.
#pragma once

#include "frame/arithmetic.h"
#include "frame/fields.h"
#include "frame/gather.h"

namespace quib::exp {

// The constants are rows in a kernel's block, and plain numbers in a callout.
template <class Constant>
struct Reduction {
  Constant inverse_step;
  Constant shifter;
  Constant step_hi;  // short, so that its product with n is exact
  Constant step_lo;
};

template <class Constant>
inline constexpr Reduction<Constant> float_reduction_by_ln2 = {.inverse_step = 0x1.715476p0F,
                                                               .shifter = 0x1.8p23F,
                                                               .step_hi = 0x1.62e4p-1F,
                                                               .step_lo = 0x1.7f7d1cp-20F};

template <class V>
struct Reduced {
  decltype(bits(V{})) n;  // in the low bits, in two's complement; the high bits are the shifter's
  V r;                    // at most half a step
};

template <class V, class Constant>
Reduced<V> reduce(V x, const Reduction<Constant>& c) {
  const auto [n, pattern] = round_with_shifter(x * c.inverse_step, c.shifter);
  return {pattern, (x - n * c.step_hi) - n * c.step_lo};
}

// For base 2, where the step is the shifter's last place and the remainder is exact.
template <class V>
Reduced<V> reduce_exactly(V x, std::type_identity_t<V> shifter) {
  const auto [rounded, pattern] = round_with_shifter(x, shifter);
  return {pattern, x - rounded};
}

template <class Bits>
struct TablePosition {
  Simd<Bits> j;         // below N, whatever the bits of n
  Simd<Bits> exponent;  // as_exponent(k)
};

// n = k * N + j.
template <std::size_t N, class Bits>
TablePosition<Bits> table_position(Simd<Bits> n) {
  static_assert(std::has_single_bit(N));
  return {n & (N - 1), as_exponent(n >> std::countr_zero(N))};
}

template <class T>
struct TablePower {
  Simd<T> entry;               // table[j]
  Simd<Unsigned<T>> exponent;  // as_exponent(k)
};

// The two factors of 2^(n/N), from a table of 2^(j/N).
template <class T, std::size_t N>
TablePower<T> look_up(const T (&table)[N], Simd<Unsigned<T>> n) {
  const auto [j, exponent] = table_position<N>(n);
  return {gather(table, j), exponent};
}

}  // namespace quib::exp
