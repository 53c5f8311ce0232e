// x^y = e^(y * ln x) in the general float grade, with the logarithm and the product held as pairs
// of floats. pow, powr and pown differ in their exponential's polynomial.
#pragma once

#include "frame/export.h"
#include "pow/tables/float_power.h"

namespace quib::pow {

// The fast paths take the positive normal numbers below the largest one.
inline constexpr WordRange float_base_range = {0x00800000, 0x7f7fffff};

struct FloatPowerData {
  WordRange base_range = float_base_range;
  Row<uint32_t> magnitude_mask = Format<float>::magnitude_mask;
  Row<uint32_t> head_mask = 0x7fffc000;  // 10 bits
  Row<float> one = 1;
  Row<float> log_polynomial[3] = {-0.25F, 0x1.555556p-2F, -0.5F};
  Row<float> log_ln2_hi = 0x1.62ep-1F;  // split as the table's logarithms are
  Row<float> log_ln2_lo = 0x1.0bfbe8p-15F;
  Row<float> split_factor = 0x1p12F + 1;
  Row<float> inverse_ln2 = 0x1.715476p0F;
  Row<float> shifter = 0x1.8p23F;
  Row<float> exp_ln2_hi = 0x1.62e4p-1F;
  Row<float> exp_ln2_lo = 0x1.7f7d1cp-20F;
  Row<float> exp_polynomial[6];
  Row<int32_t> product_bound;  // the bits of the largest |y * ln x| on the fast path
};

// ln x = k ln 2 - ln R + ln(1 + u), where x = 2^k * m, R is the table's reciprocal of m, and
// u = m * R - 1 is below 0.0094. The high part of the result has 12 bits.
inline HiLo<F32> split_log(F32 x, const FloatPowerData& c) {
  const Entries entry(pow_log_table, ((bits(x) & 0x007f0000) + 0x00010000) >> 17);
  auto [table_hi, table_lo, reciprocal, padding] = entry.adjacent<4>(&PowLogEntry::hi);
  const F32 k = to_float(signed_bits(bits(x) >> 23) - 127);
  const auto [m_hi, m_lo] = split_by_mask((x & Format<float>::fraction_mask) | c.one, c.head_mask);
  const F32 u_hi = m_hi * reciprocal - c.one;
  const F32 u_lo = m_lo * reciprocal;
  const F32 u = u_hi + u_lo;

  // For 1 - 2^-7 < x < 1 + 2^-6 the other high terms cancel, and u_lo belongs with them.
  const Mask32 near_one = signed_bits(x) + 0x407e0000 > 0x7ffc0000;
  const F32 curvature = horner(u, c.log_polynomial) * (u * u);
  const F32 hi = (c.log_ln2_hi * k + (table_hi + u_hi)) + where(near_one, u_lo);
  const F32 lo = (curvature + (k * c.log_ln2_lo + table_lo)) + unless(near_one, u_lo);

  const F32 sum = hi + lo;
  const F32 scaled = sum * c.split_factor;
  const F32 head = (sum + scaled) - scaled;
  return {head, lo + (hi - head)};
}

// e^z = 2^n * e^t for z = y * ln x, with n = round(z / ln 2). y.hi has 12 bits. An infinite, NaN or
// huge y splits into NaNs, which exceed the product bound.
inline FastPath<F32> float_power(F32 x, HiLo<F32> y, const FloatPowerData& c) {
  const HiLo<F32> log = split_log(x, c);
  const F32 z_hi = log.hi * y.hi;
  const F32 z_lo = log.lo * y.hi + (log.hi * y.lo + log.lo * y.lo);
  const auto [n, pattern] = round_with_shifter(z_hi * c.inverse_ln2, c.shifter);
  const F32 t = ((z_hi - n * c.exp_ln2_hi) - n * c.exp_ln2_lo) + z_lo;
  return {.value = add_to_exponent(horner(t, c.exp_polynomial), as_exponent(pattern)),
          .special =
              c.base_range.excludes(x) | (signed_bits(z_hi & c.magnitude_mask) > c.product_bound)};
}

}  // namespace quib::pow
