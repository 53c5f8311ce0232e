// |x|^y = 2^(y * log2 |x|) for the callouts: any finite operands, and any size of result. All of it
// is done in the precision of the operands, on pairs of numbers.
#pragma once

#include "frame/arithmetic.h"
#include "frame/callout.h"
#include "pow/tables/log2_stages.h"
#include "pow/tables/powers_of_two.h"

namespace quib::pow {

// One of the three multiplications that bring a significand close to a constant.
template <Floating T>
struct ReciprocalStage {
  const PowStageEntry<T>* entries;
  Unsigned<T> index_field;  // its last bit rounds the others

  const PowStageEntry<T>& entry_for(T x) const {
    return entries[(((bits(x) & index_field) >> std::countr_zero(index_field)) + 1) / 2];
  }
};

template <Floating T>
struct ScalarPowerData {
  int subnormal_scale;  // 2^this brings every subnormal well into the normal range
  T least_reduced;      // x = 2^k * f, with f from this to twice this
  ReciprocalStage<T> stages[3];
  T short_log2e;
  T log2_polynomial[4];  // (log2(1 + t / short_log2e) - t) / t
  T shifter;             // rounds to multiples of 1/128
  const PowExp2Entry<T>* powers_of_two;
  T exp2_polynomial[by_precision<T>(3, 5)];  // (2^r - 1) / r
};

inline constexpr ScalarPowerData<float> _drusPowHATab = {
    .subnormal_scale = 64,
    .least_reduced = 0x1.7p-1F,
    .stages = {{pow_float_first_stage, 0x00780000},
               {pow_float_second_stage, 0x001e0000},
               {pow_float_third_stage, 0x0007c000}},
    .short_log2e = 0x1.71p0F,
    .log2_polynomial = {-0x1.563d42p-4F, 0x1.48ded2p-3F, -0x1.6386bap-2F, 0x1.d4c6d2p-11F},
    .shifter = 0x1.8p16F,
    .powers_of_two = pow_exp2_float_table,
    .exp2_polynomial = {0x1.c6b08ep-5F, 0x1.ebfbep-3F, 0x1.62e43p-1F},
};

inline constexpr ScalarPowerData<double> _drudPowHATab = {
    .subnormal_scale = 200,
    .least_reduced = 0x1.7cp-1,
    .stages = {{pow_double_first_stage, 0x000fc00000000000},
               {pow_double_second_stage, 0x0000fc0000000000},
               {pow_double_third_stage, 0x00000ff000000000}},
    .short_log2e = 0x1.715474p0,
    .log2_polynomial = {-0x1.550472a9012d8p-4, 0x1.47fd462b6dee1p-3, -0x1.62e4346694107p-2,
                        0x1.9c3a6966457e8p-24},
    .shifter = 0x1.8p45,
    .powers_of_two = pow_exp2_double_table,
    .exp2_polynomial = {0x1.5d87fe78a6731p-10, 0x1.3b2ab6fba4e77p-7, 0x1.c6b08d704a0cp-5,
                        0x1.ebfbdff82c58fp-3, 0x1.62e42fefa39efp-1},
};

template <Floating T>
inline constexpr ScalarPowerData<T> scalar_power_data = by_precision<T>(_drusPowHATab,
                                                                        _drudPowHATab);

// k plus the logarithms of the three stages. In double the high parts add exactly.
template <Floating T>
HiLo<T> sum_of_stages(T k, PowStageEntry<T> first, PowStageEntry<T> second,
                      PowStageEntry<T> third) {
  if constexpr (std::same_as<T, float>) {
    const HiLo<T> a = fast_two_sum(k, first.hi);
    const HiLo<T> b = fast_two_sum(a.hi, second.hi);
    const HiLo<T> c = fast_two_sum(b.hi, third.hi);
    return {c.hi, ((((a.lo + b.lo) + c.lo) + first.lo) + second.lo) + third.lo};
  } else {
    return {((k + first.hi) + second.hi) + third.hi, (second.lo + third.lo) + first.lo};
  }
}

template <Floating T>
struct ScalarLog2 {
  T estimate;  // without the polynomial and the low parts
  T hi;
  T lo;
};

// With x = 2^k * m, three tabulated reciprocals bring m to z = L + t, where L is the short log2(e)
// and t is small. Then log2 x = k + the three tabulated logarithms + log2(1 + t / L).
template <Floating T>
ScalarLog2<T> own_pow_log2(T x) {
  constexpr auto& c = scalar_power_data<T>;
  const int scale = exponent_field(x) == 0 ? c.subnormal_scale : 0;
  const T normal = x * power_of_two<T>(scale);
  const auto offset = static_cast<Signed<T>>(bits(normal) - bits(c.least_reduced));
  const int k = static_cast<int>(offset >> Format<T>::fraction_bits) - scale;
  const T m = with_exponent_field(normal, Format<T>::bias);

  const auto& first = c.stages[0].entry_for(m);
  const T near_one = m * first.reciprocal;
  const auto& second = c.stages[1].entry_for(near_one);
  const T nearer_one = near_one * second.reciprocal;
  const auto& third = c.stages[2].entry_for(nearer_one);
  const T z = nearer_one * third.reciprocal;

  // t = t_hi + t_lo, where t_lo is what the three products lost to rounding.
  const auto [m_hi, m_lo] = split_in_halves(m);
  const auto [r_hi, r_lo] =
      split_in_halves((first.reciprocal * second.reciprocal) * third.reciprocal);
  const T t_hi = z - c.short_log2e;
  const T t_lo = (((m_hi * r_hi - z) + r_hi * m_lo) + m_hi * r_lo) + m_lo * r_lo;
  const T t = t_hi + t_lo;

  const HiLo<T> tabulated = sum_of_stages(static_cast<T>(k), first, second, third);
  const HiLo<T> linear = fast_two_sum(tabulated.hi, t_hi);
  const HiLo<T> curved = fast_two_sum(linear.hi, horner(t, c.log2_polynomial) * t);
  const HiLo<T> total = fast_two_sum(curved.hi, tabulated.lo + (t_lo + linear.lo));
  return {.estimate = linear.hi, .hi = total.hi, .lo = total.lo + curved.lo};
}

// sign * (v.hi + v.lo) * 2^n, for v near [1, 2], with the flags of an overflow or underflow.
template <Floating T>
T own_pow_scale(HiLo<T> v, int n, T sign) {
  constexpr int least_normal = 1 - Format<T>::bias;
  const int exponent = exponent_field(v.hi) - Format<T>::bias + n;
  if (exponent > Format<T>::bias) {
    return raise_overflow<T>(sign_bit(sign));
  }
  if (exponent >= least_normal) {
    return with_exponent_field(v.hi, exponent + Format<T>::bias) * sign;
  }
  const T zero = raise_underflow<T>(sign_bit(sign));
  discard(zero);  // exact subnormals have the flag too
  if (exponent < least_normal - Format<T>::fraction_bits - 10) {
    return zero;
  }

  // Only the second factor rounds. The ten highest binades keep so many bits that v.lo counts.
  constexpr int scale = scalar_power_data<T>.subnormal_scale;
  const T up = power_of_two<T>(n + scale);
  const T down = sign * power_of_two<T>(-scale);
  if (exponent < least_normal - 10) {
    return (v.hi * up) * down;
  }
  const auto [head, tail] = split_in_halves(v.hi);
  return (head * up) * down + ((v.lo + tail) * up) * down;
}

// sign * 2^(hi + lo) = sign * 2^(n / 128) * 2^r, where n is 128 * hi, rounded.
template <Floating T>
T own_pow_exp2(T hi, T lo, T sign) {
  constexpr auto& c = scalar_power_data<T>;
  const auto [rounded, pattern] = round_with_shifter(hi, c.shifter);
  const auto n = static_cast<int32_t>(pattern - bits(c.shifter));
  const T r = lo + (hi - rounded);
  const auto& power = c.powers_of_two[n & 127];
  const T rest = (horner(r, c.exp2_polynomial) * r) * power.hi + power.lo;
  return own_pow_scale(fast_two_sum(power.hi, rest), n >> 7, sign);
}

// sign * |x|^y, for finite x and y, neither of them zero, and |x| not 1.
//
// split_y() gives the exponent in two parts, with half the bits in the first. The second may make
// up for the rounding of y. It is called only once y is known to be small enough to split.
template <Floating T>
T own_pow(T x, T y, T sign, std::invocable auto split_y) {
  const ScalarLog2<T> log = own_pow_log2(abs(x));

  // |y * log2 x| is about 2^size.
  const int size = exponent_field(y) + exponent_field(log.estimate) - 2 * Format<T>::bias;
  if (size >= 11) {
    return sign_bit(y) == sign_bit(log.estimate) ? raise_overflow<T>(sign_bit(sign))
                                                 : raise_underflow<T>(sign_bit(sign));
  }
  if (size <= -62) {
    return sign * (1 + at_run_time(std::numeric_limits<T>::min()));
  }

  const auto [y_hi, y_lo] = split_y();
  const auto [head, tail] = split_in_halves(log.hi);
  return own_pow_exp2(y_hi * head, log.lo * y + ((y_lo * tail + y_hi * tail) + y_lo * head), sign);
}

}  // namespace quib::pow
