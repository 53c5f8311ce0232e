// What sinpi and cospi share: an odd polynomial for sin(pi r) with |r| <= 1/2, and the wide-range
// path, for vectors with a lane too large for the shifter.
//
// Largest errors: 2.132 ulp in float, over every argument; found in double, 3.462 for sinpi and
// 3.560 for cospi; in the native grade 2^-12.8 and 2^-27.2 found, relative.
#pragma once

#include "frame/arithmetic.h"
#include "frame/callout.h"
#include "sincos/polynomials.h"
#include "tan/half_turns.h"

namespace quib::tan {

template <Floating T, int Terms>
struct SineData {
  sincos::SinePolynomial<T, Terms> polynomial;
  Row<T> limit = by_precision<T>(0x1p22F, 0x1p51);  // beyond it lies the wide-range path
  Row<T> pi = rounded_pi<T>;
  Row<T> shifter = by_precision<T>(0x1.8p23F, 0x1.8p52);
  Row<T> half = 0.5F;
};

// Both functions read these two.
inline constexpr SineData<float, 4> __ocl_quib_ssinpi_data = {sincos::float_sine};
inline constexpr SineData<float, 2> __ocl_quib_ssinpi_native_data = {sincos::native_float_sine};

// sin(pi (n + r)) = (-1)^n sin(pi r), given the shifter's pattern for n. At r = 0 it is +0.
template <Floating T>
Simd<T> sine_beside(Simd<Unsigned<T>> pattern, Simd<T> r, const auto& c) {
  const Simd<T> angle = r * c.pi;
  const Simd<T> square = angle * angle;
  const Simd<T> y = angle ^ sign_of_parity(pattern);
  return horner(square, c.polynomial.coefficients) * square * y + y;
}

// The kernels below take a Formula: a function of x, of a = |x| modulo 2, and of the block.

template <Floating T, auto Formula, const auto& Block>
struct WideRange {
  static Simd<T> compute(Simd<T> x) {
    return Formula(x, without_whole_turns(abs(x)), opaque(Block));
  }
};

// An infinity takes the wide-range path, and a NaN does not.
template <Floating T, auto Formula, const auto& Block>
struct NativeSine {
  using Detour = WideRange<T, Formula, Block>;

  static MaskOf<T> takes_detour(Simd<T> x) { return abs(x) > opaque(Block).limit; }
  static Simd<T> compute(Simd<T> x) { return Formula(x, abs(x), opaque(Block)); }
};

// The general grade adds a callout to the wide-range path.
template <Floating T, auto Formula, const auto& Block, auto Callout>
struct Sine : NativeSine<T, Formula, Block> {
  struct Detour {
    static constexpr auto callout = Callout;

    static FastPath<Simd<T>> compute(Simd<T> x) {
      return nans_as_special(WideRange<T, Formula, Block>::compute(x));
    }
  };
};

// The callouts' answer to an infinity or a NaN: the positive NaN with every payload bit set.
template <Floating T>
cout_status deliver_full_nan(T x, T* result) {
  return is_finite(x) ? cout_ok : deliver(result, from_bits<T>(Format<T>::magnitude_mask));
}

}  // namespace quib::tan
