// The native grade of all four operations: a rough reciprocal and a short polynomial.
//
// The relative error is the polynomial's, up to 2^-12.1 found in float and 2^-28.6 in double, so
// long as the run of the slope has a normal reciprocal. Infinities, and the origin, give NaNs.
#pragma once

#include "atan/octant.h"
#include "atan/reciprocal.h"
#include "frame/ordered.h"
#include "frame/polynomial.h"

namespace quib::atan {

inline constexpr Block<float, 4> __ocl_quib_satan_native_data = {
    .quarter_turn = 0x1.921fb6p0F,
    .half_turn = 0x1.921fb6p1F,
    .polynomial = {-0x1.649040p-5F, 0x1.3c9036p-3F, -0x1.4d5146p-2F, 0x1.ffe28ap-1F}};

inline constexpr Block<float, 4> __ocl_quib_satanpi_native_data = {
    .quarter_turn = 0.5F,
    .half_turn = 1.0F,
    .polynomial = {-0x1.c5fda0p-7F, 0x1.930f9ap-5F, -0x1.a8649ap-4F, 0x1.45e046p-2F}};

inline constexpr Block<double, 10> __ocl_quib_datan_native_data = {
    .quarter_turn = 0x1.921fb54442d18p0,
    .half_turn = 0x1.921fb54442d18p1,
    .polynomial = {-0x1.c95b5ab286a02p-10, 0x1.5e36a8ced7474p-7, -0x1.f791909cb44c4p-6,
                   0x1.d6ee2dace07afp-5, -0x1.56fcd7489159ap-4, 0x1.c0236e7018ba7p-4,
                   -0x1.2414862594647p-3, 0x1.999069c08617cp-3, -0x1.55553391ce4c9p-2,
                   0x1.ffffffeb5a845p-1}};

inline constexpr Block<double, 10> __ocl_quib_datanpi_native_data = {
    .quarter_turn = 0.5,
    .half_turn = 1.0,
    .polynomial = {-0x1.2329940f01541p-11, 0x1.bde7db93e8b55p-9, -0x1.4094eca14a044p-7,
                   0x1.2bcdb8589ee51p-6, -0x1.b4b49880fa760p-6, 0x1.1d4b346c946cdp-5,
                   -0x1.73e3559d3a6f6p-5, 0x1.04bc92a8107f5p-4, -0x1.b299337e33714p-4,
                   0x1.45f306cf77b05p-2}};

// The angle of (x, y) for y, x >= 0. Where both are NaNs, the rise holds x and the run y, and the
// slope is the rise's NaN in every tier, however g++ schedules the product.
template <Floating T>
Simd<T> rough_angle(Simd<T> y, Simd<T> x, const auto& c) {
  const auto [rise, run, steep] = fold(y, x, c);
  const Simd<T> t = multiply_in_order(rise, rough_reciprocal(run));
  return even_odd(t * t, c.polynomial) * t + where(steep, c.quarter_turn);
}

template <Floating T, const auto& Data>
struct NativeAtan {
  static Simd<T> compute(Simd<T> x) {
    const auto& c = opaque(Data);
    return rough_angle(abs(x), c.one, c) | sign_of(x);
  }
};

template <Floating T, const auto& Data>
struct NativeAtan2 {
  static Simd<T> compute(Simd<T> y, Simd<T> x) {
    const auto& c = opaque(Data);
    return unfold(rough_angle(abs(y), abs(x), c), y, x, c);
  }
};

}  // namespace quib::atan
