// What sinpi and cospi share: an odd polynomial for sin(pi r) with |r| <= 1/2, and the wide-range
// path, for vectors with a lane too large for the shifter.
//
// Largest errors: 2.13 ulp in float and 3.76 in double; native 1.4e-4 and 6.1e-9, relative.
#pragma once

#include "frame/arithmetic.h"
#include "frame/callout.h"
#include "tan/half_turns.h"

namespace quib::tan {

// (sin y - y) / y^3, in y^2.
template <Floating T, int Terms>
struct SinePolynomial {
  Row<T> coefficients[Terms];
};

inline constexpr SinePolynomial<float, 4> float_sine = {
    {0x1.5dbdfp-19F, -0x1.9f6ffep-13F, 0x1.110ed4p-7F, -0x1.55554cp-3F}};
inline constexpr SinePolynomial<float, 2> native_float_sine = {{0x1.f5c782p-8F, -0x1.543b8ap-3F}};
inline constexpr SinePolynomial<double, 7> double_sine = {
    {-0x1.9f1517e9f65fp-41, 0x1.60e6bee01d83ep-33, -0x1.ae6355aaa4a53p-26, 0x1.71de3806add1ap-19,
     -0x1.a01a019a659ddp-13, 0x1.111111110a573p-7, -0x1.55555555554a8p-3}};
inline constexpr SinePolynomial<double, 4> native_double_sine = {
    {0x1.5dbdf0e4c7deep-19, -0x1.9f6ffeea73463p-13, 0x1.110ed3804ca96p-7, -0x1.55554bc836587p-3}};

template <Floating T, int Terms>
struct SineData {
  SinePolynomial<T, Terms> polynomial;
  Row<T> limit = by_precision<T>(0x1p22F, 0x1p51);  // beyond it lies the wide-range path
  Row<T> pi = rounded_pi<T>;
  Row<T> shifter = by_precision<T>(0x1.8p23F, 0x1.8p52);
  Row<T> half = 0.5F;
};

// Both functions read these two.
inline constexpr SineData<float, 4> __ocl_quib_ssinpi_data = {float_sine};
inline constexpr SineData<float, 2> __ocl_quib_ssinpi_native_data = {native_float_sine};

// sin(pi (n + r)) = (-1)^n sin(pi r), given the shifter's pattern for n. At r = 0 it is +0.
template <Floating T>
Simd<T> sine_beside(Simd<Unsigned<T>> pattern, Simd<T> r, const auto& c) {
  const Simd<T> angle = r * c.pi;
  const Simd<T> square = angle * angle;
  const Simd<T> y = angle ^ pattern << (8 * sizeof(T) - 1);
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
