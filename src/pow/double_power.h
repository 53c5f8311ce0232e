// x^y = 2^(y * log2 x) in the general double grade, with the logarithm and the product held as
// pairs of doubles.
#pragma once

#include "frame/export.h"
#include "pow/tables/double_power.h"
#include "pow/tables/powers_of_two.h"

namespace quib::pow {

struct DoublePowerData {
  WordRange base_range = positive_normals<double>;
  Row<uint64_t> head_mask = 0xfffffffff8000000;
  Row<double> one = 1;
  Row<double> short_log2e = 0x1.715474p0;
  // (log2(1 + w / short_log2e) - w) / w
  Row<double> log2_polynomial[6] = {-0x1.b4ea0e9419f52p-6, 0x1.7a334ddfc9f86p-5,
                                    -0x1.550472a8bb463p-4, 0x1.47fd462b3b816p-3,
                                    -0x1.62e4346694107p-2, 0x1.9c3a6966457eep-24};
  Row<double> split_factor = 0x1p27 + 1;
  Row<double> shifter = 0x1.8p45;  // rounds to multiples of 1/128
  // (2^r - 1) / r
  Row<double> exp2_polynomial[5] = {0x1.5d87fe78a6731p-10, 0x1.3b2ab6fba4e77p-7,
                                    0x1.c6b08d704a0bfp-5, 0x1.ebfbdff82c58ep-3,
                                    0x1.62e42fefa39efp-1};
};

// All four operations read this block.
inline constexpr DoublePowerData __ocl_quib_dpow_data;

// The high part has 26 bits, so that the product of two of them is exact.
inline HiLo<F64> cut_in_halves(F64 x) {
  return split_by_mask(x, opaque(__ocl_quib_dpow_data).head_mask);
}

// |x| >= the number with this high word, or x is a NaN.
inline Mask32 reaches(F64 x, int32_t high_word) {
  return (high_words(x) & 0x7fffffff) > high_word - 1;
}

// log2 x = k + log2(L / R) + log2(1 + w / L), where x = 2^k * m, L is the short log2(e), R is the
// table's L / m, and w = m * R - L. From m = 1.5 on, a 1 has moved from the table into k.
inline HiLo<F64> precise_log2(F64 x) {
  const auto& c = opaque(__ocl_quib_dpow_data);
  const I32 high = high_words(x);
  const Entries entry(pow_log2_table, ((bits(high) & 0x000ffe00) + 0x200) >> 10);
  const F64 reciprocal = entry(&PowLog2Entry::reciprocal);
  auto [table_hi, table_lo] = entry.adjacent<2>(&PowLog2Entry::hi);
  const F64 k = to_double((high - 0x3fe7fe00) >> 20);  // 0.75 - 2^-12

  const F64 m = (x & Format<double>::fraction_mask) | c.one;
  const auto [m_hi, m_lo] = cut_in_halves(m);
  const F64 product = m * reciprocal;
  const F64 w_hi = product - c.short_log2e;
  const F64 w_lo = m_lo * reciprocal + (m_hi * reciprocal - product);
  const F64 w = w_hi + w_lo;

  const HiLo<F64> rough = fast_two_sum(k + table_hi, w_hi);
  const HiLo<F64> linear = fast_two_sum(rough.hi, w_lo);
  const F64 rest = horner(w, c.log2_polynomial) * w + ((linear.lo + rough.lo) + table_lo);
  const F64 hi = linear.hi + rest;
  return {hi, rest - (hi - linear.hi)};
}

// x^y = scale * 2^(index / 128) * 2^r, with |r| up to about 1/256.
struct ReducedPower {
  F64 scale;
  U64 index;
  F64 r;
  Mask32 special;
};

// The exponent is y.hi + y.lo, with 26 bits in y.hi. For the logarithm's low part, rough_y will do.
inline ReducedPower reduce_power(F64 x, HiLo<F64> y, F64 rough_y) {
  const auto& c = opaque(__ocl_quib_dpow_data);
  const HiLo<F64> log = precise_log2(x);
  const auto [head, tail] = cut_in_halves(log.hi);
  const F64 z_hi = y.hi * head;
  const F64 z_lo = (y.lo * head + (y.hi * tail + y.lo * tail)) + rough_y * log.lo;
  const auto [rounded, pattern] = round_with_shifter(z_hi, c.shifter);
  return {.scale = add_to_exponent(c.one, as_exponent(pattern >> 7)),
          .index = pattern & 127,
          .r = z_lo + (z_hi - rounded),
          .special = c.base_range.excludes(x) | reaches(z_hi, 0x408fefff)};  // 1022 - 2^-11
}

inline FastPath<F64, Mask32> double_power(F64 x, F64 y) {
  const auto& c = opaque(__ocl_quib_dpow_data);
  auto [scale, index, r, special] = reduce_power(x, cut_in_halves(y), y);
  const F64 power = scale * Entries(pow_exp2_double_table, index)(&PowExp2Entry<double>::hi);
  return {.value = horner(r, c.exp2_polynomial) * (power * r) + power, .special = special};
}

}  // namespace quib::pow
