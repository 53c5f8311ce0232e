// What asinh, acosh and atanh share. Each is ln(1 + v) for some v >= 0, and forms v with neither a
// division nor a square root: an estimate, cut so short that its products are exact, is corrected
// by a series.
#pragma once

#include "log/reciprocal_table.h"
#include "log/table_free.h"

namespace quib::log {

template <Floating T, class Core>
struct InverseHyperbolicData {
  Core core;
  Row<T> one = 1;
  Row<T> half = 0.5;
  // (1 - eps)^(-1/2) - 1, from the coefficient of eps up.
  Row<T> root_series[5] = {0.5, 0.375, 0.3125, 0.2734375, 0.24609375};
  Row<T> small = by_precision<T>(0x1p-4F, 0x1p-9);
  Row<T> large = 0x1p30;
  Row<T> large_scale = 0x1p-30;
  Row<T> large_exponent = 31;
  Row<T> largest = std::numeric_limits<T>::max();

  // Each leaves so few significant bits that the products which follow are exact.
  using Cut = Row<Unsigned<T>>;
  Cut argument_mask = by_precision<T>(0xffffe000, 0xfffffffff8000000);    // 11 or 26 bits
  Cut radicand_mask = by_precision<T>(0xffff0000, 0xffffffffff000000);    // 8 or 29
  Cut rsqrt_mask = by_precision<T>(0xffff0000, 0xfffffe0000000000);       // 8 or 12
  Cut quotient_mask = by_precision<T>(0xfffff000, 0xfffffffffffff000);    // 12 or 41
  Cut reciprocal_mask = by_precision<T>(0xfffff000, 0xfffffe0000000000);  // 12
};

// The three operations read the same blocks.
inline constexpr InverseHyperbolicData<float, TableFreeCore<8>> __ocl_quib_sasinh_data = {
    .core = {.series = {0x1.1b09dap-3F, -0x1.35b3c6p-3F, 0x1.1f9624p-3F, -0x1.515a6ep-3F,
                        0x1.99c32p-3F, -0x1.000b1cp-2F, 0x1.555528p-2F, -0x1p-1F}}};
inline constexpr InverseHyperbolicData<float, TableFreeCore<4>> __ocl_quib_sasinh_native_data = {
    .core = __ocl_quib_slog1p_native_data};
inline constexpr InverseHyperbolicData<double, ReciprocalTableCore<Grade::general>>
    __ocl_quib_dasinh_data;
inline constexpr InverseHyperbolicData<double, ReciprocalTableCore<Grade::native>>
    __ocl_quib_dasinh_native_data;

template <Floating T, Grade G>
const auto& inverse_hyperbolic_data() {
  if constexpr (G == Grade::general) {
    return opaque(data_for<T>(__ocl_quib_sasinh_data, __ocl_quib_dasinh_data));
  } else {
    return opaque(data_for<T>(__ocl_quib_sasinh_native_data, __ocl_quib_dasinh_native_data));
  }
}

// A square root is the sum of the three.
template <Floating T>
struct RootTerms {
  Simd<T> hi;
  Simd<T> lo;
  Simd<T> correction;
};

// sqrt x = x y (1 - eps)^(-1/2), where y is the estimate of x^(-1/2) and eps = 1 - x y^2. The high
// part of x has been cut by radicand_mask.
template <int Terms, Floating T>
RootTerms<T> root_by_series(HiLo<Simd<T>> x, const auto& c) {
  using V = Simd<T>;
  const V y = rsqrt_estimate(x.hi) & c.rsqrt_mask;
  const V hi = x.hi * y;
  const V lo = x.lo * y;
  const V eps = (c.one - y * hi) - y * lo;
  V series = c.root_series[Terms - 1] * eps;
  unrolled<Terms - 1>([&](int i) { series = (series + c.root_series[Terms - 2 - i]) * eps; });
  return {hi, lo, series * (hi + lo)};
}

// The logarithm of the sum x + sqrt(x^2 +- 1). From 2^30 on that is ln 2x, which is taken as
// ln(2^-30 x) + 31 ln 2, and the sum may have overflowed.
template <Floating T>
Simd<T> ln_of_sum_or_twice(HiLo<Simd<T>> sum, Simd<T> x, const auto& c) {
  const auto moderate = x < c.large;
  auto reduced =
      c.core.reduce({select(moderate, sum.hi, x * c.large_scale), where(moderate, sum.lo)});
  reduced.e = reduced.e + unless(moderate, c.large_exponent);
  return c.core.logarithm(reduced);
}

}  // namespace quib::log
