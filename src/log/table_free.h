// The table-free reduction of the float logarithms: x = 2^e (1 + r) with |r| <= 1/3, by integer
// operations on the bits. One polynomial then covers log(1 + r).
#pragma once

#include "log/steps.h"

namespace quib::log {

template <Floating T>
struct Factored {
  Simd<T> y;
  I32 e;
};

// x = 2^e y, with y in the binade that starts at the given pattern. Any bits give a finite y.
template <Floating T>
Factored<T> factor_out_twos(Simd<T> x, Unsigned<T> lowest_y) {
  const auto offset = bits(x) - lowest_y;
  const auto y = as<Simd<T>>((offset & Format<T>::fraction_mask) + lowest_y);
  if constexpr (std::same_as<T, float>) {
    return {y, signed_bits(offset) >> 23};
  } else {
    return {y, high_words(offset) >> 20};
  }
}

struct TableFree {
  F32 r;
  F32 e;
};

inline constexpr uint32_t two_thirds_bits = 0x3f2aaaab;

inline TableFree reduce_table_free(F32 x, F32 one) {
  const auto [y, e] = factor_out_twos(x, two_thirds_bits);
  return {y - one, to_float(e)};
}

// ln(1 + r), from the coefficients of r^2 and above.
template <std::size_t N>
F32 ln_near_one(F32 r, const Row<float> (&series)[N]) {
  return horner(r, series) * r * r + r;
}

// log(1 + r) to another base, from the coefficients of r^9 down to r. Taking them in pairs halves
// the chain of dependent operations.
inline F32 log_near_one(F32 r, const Row<float> (&series)[9]) {
  const auto pair = [&](int i) { return series[i] * r + series[i + 1]; };
  return (horner(r * r, pair(0), pair(2), pair(4), pair(6)) * r + series[8]) * r;
}

// The natural logarithm of a sum hi + lo, in which the inverse hyperbolic functions and the native
// log1p end. ReciprocalTableCore is its twin for doubles.
template <int Terms>
struct TableFreeCore {
  Row<float> series[Terms];
  Row<float> one = 1;
  Row<float> ln2 = 0x1.62e43p-1F;

  HiLo<F32> one_plus(F32 x) const { return one_plus_exactly(x, one); }

  HiLo<F32> one_plus(HiLo<F32> x) const {
    const auto [sum, error] = one_plus(x.hi);
    return {sum, error + x.lo};
  }

  // The low part is scaled by 2^-e like the high one. That scale is 0 at e = 127, and -inf at 128.
  TableFree reduce(HiLo<F32> x) const {
    const auto [y, e] = factor_out_twos(x.hi, two_thirds_bits);
    const F32 scale = as<F32>(signed_bits(one) - (e << 23));
    return {(y - one) + x.lo * scale, to_float(e)};
  }

  F32 logarithm(TableFree x) const { return x.e * ln2 + ln_near_one(x.r, series); }
};

inline constexpr TableFreeCore<4> __ocl_quib_slog1p_native_data = {
    .series = {0x1.c25266p-3F, -0x1.11d1fcp-2F, 0x1.54e2cp-2F, -0x1p-1F}};

}  // namespace quib::log
