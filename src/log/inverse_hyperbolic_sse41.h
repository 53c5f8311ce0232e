// The logarithms of the SSE4.1 tier's asinh and acosh of one register. These take a true square
// root and use no estimate, so their results are the same on every processor.
#pragma once

#include <numbers>

#include "log/table_free.h"
#include "log/tables/logarithm_cubics.h"

namespace quib::log {

template <Floating T, int Terms>
struct DirectLnData {
  Row<T> series[Terms];  // 2 atanh(s) / s - 2, in powers of s^2
  Row<T> ln2_hi;         // short enough for exact multiples
  Row<T> ln2_lo;
  Row<T> huge;  // from here on the square may overflow
  Row<T> ln2 = std::numbers::ln2_v<T>;
  Row<T> one = 1;
};

inline constexpr DirectLnData<float, 3> direct_ln_float_data = {
    .series = {0x1.31e0dep-2F, 0x1.995edp-2F, 0x1.55557ap-1F},
    .ln2_hi = 0x1.62p-1F,
    .ln2_lo = 0x1.c85fep-10F,
    .huge = 0x1.158e46p63F};  // 1e19

inline constexpr DirectLnData<double, 7> direct_ln_double_data = {
    .series = {0x1.2f112df3e5244p-3, 0x1.39a09d078c69fp-3, 0x1.7466496cb03dep-3,
               0x1.c71c51d8e78afp-3, 0x1.2492494229359p-2, 0x1.999999997fa04p-2,
               0x1.5555555555593p-1},
    .ln2_hi = 0x1.62e42feep-1,
    .ln2_lo = 0x1.a39ef35793c76p-33,
    .huge = 0x1.7dddf6b095ff1p511};  // 1e154

template <Floating T>
const auto& direct_ln_data() {
  return opaque(data_for<T>(direct_ln_float_data, direct_ln_double_data));
}

// ln x = e ln 2 + 2 atanh(s), where x = 2^e (1 + f) and s = f / (2 + f). Since 2s = f - f s, the
// exact f can stand as the leading term.
template <Floating T>
Simd<T> ln_by_division(Simd<T> x) {
  using V = Simd<T>;
  constexpr auto root_of_half = by_precision<T>(0x3f3504f0U, 0x3fe6a09e00000000U);  // 0.7071066
  const auto& c = direct_ln_data<T>();
  const auto [m, twos] = factor_out_twos(x, root_of_half);
  const V e = to_floating<T>(twos);
  const V f = m - c.one;
  const V s = f / (m + c.one);
  const V shortfall = (f - even_plus_odd_powers(s * s, c.series)) * s;
  return e * c.ln2_hi - ((shortfall - e * c.ln2_lo) - f);
}

// ln(x + sqrt(radicand)), for a radicand x^2 +- 1. For a huge x that is ln x + ln 2.
template <Floating T>
Simd<T> ln_of_root_plus(Simd<T> x, Simd<T> radicand) {
  const auto& c = direct_ln_data<T>();
  const auto huge = x >= c.huge;
  return ln_by_division(select(huge, x, sqrt(radicand) + x)) + where(huge, c.ln2);
}

// bound < x < inf, judged by top words.
template <Floating T>
consteval WordRange finite_above(T bound) {
  return {top_word(bound) + 1, top_word(infinity<T>)};
}

// ln x for x >= 1, good to a float's precision.
inline float ln_by_cubic(double x) {
  const double e = exponent_field(x) - Format<double>::bias;
  const double m = with_exponent_field(x, Format<double>::bias);
  const auto& [c3, c1, c2, c0] = __quib_sp_inv_hyp_T[fraction_field(x) >> 44];
  return static_cast<float>(((c3 * m + c2) * (m * m) + (c1 * m + c0)) + e * std::numbers::ln2);
}

}  // namespace quib::log
