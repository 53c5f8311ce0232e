// What sinh and cosh share.
//
// Each is the other's derivative, so with f for either and |x| = u + r, one addition theorem serves
// both:
//
//   f(u + r) = f(u) + f'(u) * sinh r + f(u) * (cosh r - 1).
//
// u is a multiple of ln 2 / N, so f(u) and f'(u) are the sum and the difference of powers of two.
#pragma once

#include "exp/reduction.h"
#include "frame/constants.h"

namespace quib::exp {

template <class V>
struct SinhCosh {
  V sinh;
  V cosh;
};

// Polynomials in r^2.
template <Floating T, int OddCoefficients, int EvenCoefficients>
struct HyperbolicSeries {
  Row<T> odd[OddCoefficients];    // (sinh r - r) / r^3
  Row<T> even[EvenCoefficients];  // (cosh r - 1) / r^2
};

// f(u + r), from f(u) and f'(u).
template <Floating T, int Odd, int Even>
Simd<T> advance(Simd<T> f, Simd<T> derivative, Simd<T> r, const HyperbolicSeries<T, Odd, Even>& c) {
  const Simd<T> r2 = r * r;
  const Simd<T> odd_term = derivative * (horner(r2, c.odd) * r2 * r + r);
  const Simd<T> even_term = f * (horner(r2, c.even) * r2);
  return (odd_term + even_term) + f;
}

// ---- float, where N = 1

struct HyperbolicFloatData {
  Reduction<Row<float>> by_ln2 = float_reduction_by_ln2<Row<float>>;
  HyperbolicSeries<float, 2, 3> series = {.odd = {0x1.1228c2p-7F, 0x1.5554aep-3F},
                                          .even = {0x1.6d5146p-10F, 0x1.5554e4p-5F, 0.5F}};
  Row<float> half = 0.5F;
  Row<int32_t> special_bound = 0x42aeac4e;  // 87.33653
};

struct HyperbolicFloatNativeData {
  Reduction<Row<float>> by_ln2 = float_reduction_by_ln2<Row<float>>;
  Row<float> odd[2] = {0x1.599a5cp-3F, 0x1.fff792p-1F};   // sinh r / r
  Row<float> even[2] = {0x1.59472ap-5F, 0x1.fff65ep-2F};  // (cosh r - 1) / r^2
  Row<float> half = 0.5F;
};

// cosh reads these too.
inline constexpr HyperbolicFloatData __ocl_quib_ssinh_data;
inline constexpr HyperbolicFloatNativeData __ocl_quib_ssinh_native_data;

// At n ln 2, for 0 <= n <= 126. At 126 the smaller power becomes zero, which does no harm.
inline SinhCosh<F32> at_multiple_of_ln2(U32 n, F32 half) {
  const F32 rising = add_to_exponent(half, as_exponent(n));
  const F32 falling = subtract_from_exponent(half, as_exponent(n));
  return {.sinh = rising - falling, .cosh = rising + falling};
}

// The addition theorem of the native grade, with r taken out of both terms.
inline F32 advance(F32 f, F32 derivative, F32 r, const HyperbolicFloatNativeData& c) {
  const F32 r2 = r * r;
  return r * (horner(r2, c.even) * f * r + horner(r2, c.odd) * derivative) + f;
}

}  // namespace quib::exp
