// asin t = t + t P(t^2) for |t| <= 1/2, in radians and in half turns.
#pragma once

#include <numbers>

#include "asin/reflection.h"
#include "frame/ordered.h"

namespace quib::asin {

// ---- The blocks. Those of asin serve acos too, and those of asinpi serve acospi.

template <Floating T>
struct Radians {
  Row<T> quarter_turn = std::numbers::pi_v<T> / 2;
  Row<T> half_turn = std::numbers::pi_v<T>;
};

template <Floating T>
struct HalfTurns {
  Row<T> quarter_turn = 0.5;
  Row<T> half_turn = 1;
  Row<T> radian = std::numbers::inv_pi_v<T>;
};

template <template <Floating> class Unit, Floating T, int Terms>
struct Block {
  using Register = Simd<T>;

  Row<T> polynomial[Terms];  // in the unit, leading coefficient first
  Unit<T> unit{};
  ReflectionData<T> reflection{};
};

inline constexpr Block<Radians, float, 5> __ocl_quib_sasin_data = {
    .polynomial = {0x1.5db80ep-5F, 0x1.8654d6p-6F, 0x1.753568p-5F, 0x1.32f824p-4F, 0x1.5555fep-3F}};

inline constexpr Block<HalfTurns, float, 5> __ocl_quib_sasinpi_data = {
    .polynomial = {0x1.bd46aap-7F, 0x1.f0fc40p-8F, 0x1.db2f18p-7F, 0x1.86d86ep-6F, 0x1.b29a36p-5F}};

inline constexpr Block<Radians, double, 12> __ocl_quib_dasin_data = {
    .polynomial = {0x1.07520c70eb909p-5, -0x1.0fb17f7dbb0edp-6, 0x1.43f44bfbc3baep-6,
                   0x1.a583395d45ed5p-8, 0x1.8f8dc2afccad6p-7, 0x1.c6dbbcb88bd57p-7,
                   0x1.1c6dcf538ad2ep-6, 0x1.6e89cebdefaddp-6, 0x1.f1c72e13ad8bep-6,
                   0x1.6db6db3b445f8p-5, 0x1.333333337e0dep-4, 0x1.555555555529cp-3}};

inline constexpr Block<HalfTurns, double, 12> __ocl_quib_dasinpi_data = {
    .polynomial = {0x1.4f4523bc020d8p-7, -0x1.59ee439eee799p-8, 0x1.9c78ae09a5457p-8,
                   0x1.0c57df579794ap-9, 0x1.fcba466ea069bp-9, 0x1.219262adc70a8p-8,
                   0x1.6a256c108aaedp-8, 0x1.d2b0ea1978f74p-8, 0x1.3ce53573ad4f4p-7,
                   0x1.d1a452b1c8f4ep-7, 0x1.8723a1d5e7f21p-6, 0x1.b2995e7b7b28bp-5}};

inline constexpr Block<Radians, float, 3> __ocl_quib_sasin_native_data = {
    .polynomial = {0x1.898d5cp-4F, 0x1.50ed64p-3F, 0x1.0ac346p-15F}};

inline constexpr Block<HalfTurns, float, 3> __ocl_quib_sasinpi_native_data = {
    .polynomial = {0x1.f51612p-6F, 0x1.acfd3ap-5F, 0x1.45f5aep-2F}};

inline constexpr Block<Radians, double, 6> __ocl_quib_dasin_native_data = {
    .polynomial = {0x1.36c5af645a11ep-5, 0x1.ce147ea9e9282p-7, 0x1.056b4151fa155p-5,
                   0x1.6c8ed2a4cce54p-5, 0x1.33399ebf85b6ap-4, 0x1.5555480c83a45p-3}};

inline constexpr Block<HalfTurns, double, 6> __ocl_quib_dasinpi_native_data = {
    .polynomial = {0x1.8baffda4549f0p-7, 0x1.262b57524fb3bp-8, 0x1.4cd955bdded9fp-7,
                   0x1.d02b66c2ad236p-7, 0x1.872bce76efa44p-6, 0x1.b2994d916cb05p-5}};

// ---- P(z), mostly from pairs of terms, which the processor works out side by side

template <class V>
V pair_of_terms(V z, const auto& c, int first) {
  return c[first] * z + c[first + 1];
}

inline F32 series_tail(F32 z, const Row<float> (&c)[5]) {
  return ((pair_of_terms(z, c, 0) * (z * z) + pair_of_terms(z, c, 2)) * z + c[4]) * z;
}

inline F64 series_tail(F64 z, const Row<double> (&c)[12]) {
  const auto pair = [&](int first) { return pair_of_terms(z, c, first); };
  const F64 z2 = z * z;
  const F64 leading = (pair(0) * z2 + pair(2)) * (z2 * z2) + (pair(4) * z2 + pair(6));
  return horner(z2, leading, pair(8), pair(10)) * z;
}

// The only one with a constant term: 3.2e-5, which spreads the error over the range.
inline F32 series_tail(F32 z, const Row<float> (&c)[3]) { return horner(z, c); }

inline F64 series_tail(F64 z, const Row<double> (&c)[6]) {
  return horner(z * z, pair_of_terms(z, c, 0), pair_of_terms(z, c, 2), pair_of_terms(z, c, 4)) * z;
}

// ---- The angle r + r P(z), in the block's unit
//
// For a NaN argument, z has its whole payload and is negative, while r may differ in both. So P(z)
// is always the first operand.

template <Floating T, int Terms>
Simd<T> angle(Simd<T> r, Simd<T> z, const Block<Radians, T, Terms>& c) {
  return add_in_order(multiply_in_order(series_tail(z, c.polynomial), r), r);
}

template <Floating T, int Terms>
Simd<T> angle(Simd<T> r, Simd<T> z, const Block<HalfTurns, T, Terms>& c) {
  return multiply_in_order(series_tail(z, c.polynomial) + c.unit.radian, r);
}

// Here the constant term includes the 1 / pi.
inline F32 angle(F32 r, F32 z, const Block<HalfTurns, float, 3>& c) {
  return multiply_in_order(series_tail(z, c.polynomial), r);
}

}  // namespace quib::asin
