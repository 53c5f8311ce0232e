// x^y = e^(y * ln x) in plain double arithmetic, from large tables and next to no polynomial. It is
// good to 7.2e-9, which serves the native double grade and the general float rootn.
#pragma once

#include "frame/export.h"
#include "frame/integral.h"
#include "frame/tables/reciprocal_logarithms.h"
#include "pow/tables/coarse_power.h"

namespace quib::pow {

struct CoarsePowerData {
  Row<uint64_t> fraction_mask = Format<double>::fraction_mask;
  Row<double> significand_scale = 0x1p-10;
  Row<double> one = 1;
  Row<double> log_polynomial[2] = {0x1.55555555543c5p-2, -0x1.ffffffffff81fp-2};
  Row<double> ln2 = 0x1.62e42fefa39efp-1;
  Row<double> steps_per_unit = 0x1.71547652b82fep11;  // 2048 / ln 2
  Row<double> half = 0.5;
  Row<double> shifter = 0x1.8p52;
  Row<double> slope = 0x1.62f3904051fa1p-12;  // 2^(1/2048) - 1
};

inline constexpr CoarsePowerData __ocl_quib_dpow_native_data;

// ln x = k ln 2 + the table's entry for R + ln(1 + r). Here m is the significand over 1024, R is
// the integer from 512 to 1024 next to 1 / m, and r = m * R - 1. The sign bit counts as the top bit
// of the exponent, and no exponent is special, so the result is always finite.
inline F64 coarse_log(F64 x) {
  const auto& c = opaque(__ocl_quib_dpow_native_data);
  const F64 m = (x & c.fraction_mask) | c.significand_scale;
  const F32 narrow_m = to_float(m);
  F32 estimate = reciprocal_estimate(low_halves(narrow_m, narrow_m));
  if constexpr (has_sse41) {
    estimate = round_to_integral<Rounding::nearest_even>(estimate);  // whatever the current mode
  }
  const I32 reciprocal = round_to_int(estimate);
  const F64 r = m * to_double(reciprocal) - c.one;

  // The table folds significands from sqrt(2) on to the binade above. A true mask is -1.
  const Mask32 below_sqrt2 = reciprocal > 724;
  const I32 k = signed_bits((bits(high_words(x)) >> 20) + below_sqrt2.ones) - 1022;
  const F64 log1p = r + horner(r, c.log_polynomial) * (r * r);
  return (log1p + gather(reciprocal_ln_table, reciprocal - 512)) + to_double(k) * c.ln2;
}

// e^z = 2^(t / 2048), on the chord between the table's entries at floor(t) and after it. Outside
// the normal range the exponent field wraps.
inline F64 coarse_exp(F64 z) {
  const auto& c = opaque(__ocl_quib_dpow_native_data);
  const F64 t = z * c.steps_per_unit;
  const auto [floor, pattern] = round_with_shifter(t - c.half, c.shifter);
  const F64 entry = gather(coarse_exp2_table, pattern & 2047);
  return add_to_exponent(((t - floor) * c.slope) * entry + entry, as_exponent(pattern >> 11));
}

inline F64 coarse_power(F64 x, F64 y) { return coarse_exp(coarse_log(x) * y); }

}  // namespace quib::pow
