// What atan and atan2 share in the general grade: polynomials for atan(t) / t in t^2, on [0, 1].
#pragma once

#include "atan/octant.h"
#include "frame/polynomial.h"

namespace quib::atan {

inline constexpr Block<float, 9> __ocl_quib_satan_data = {
    .quarter_turn = 0x1.921fb6p0F,
    .half_turn = 0x1.921fb6p1F,
    .polynomial = {0x1.645980p-9F, -0x1.fe4c62p-7F, 0x1.578708p-5F, -0x1.30ec52p-4F, 0x1.b2c8e8p-4F,
                   -0x1.22c3f0p-3F, 0x1.996f3ep-3F, -0x1.555492p-2F, 0x1.000000p0F}};

inline constexpr Block<double, 20> __ocl_quib_datan_data = {
    .quarter_turn = 0x1.921fb54442d18p0,
    .half_turn = 0x1.921fb54442d18p1,
    .polynomial = {-0x1.4fdb537abc7a3p-16, 0x1.ced0a36665209p-13, -0x1.2e67c93954c23p-10,
                   0x1.f5a1dae82afb3p-9,   -0x1.2b2ec618e4badp-7, 0x1.14f4c661116a5p-6,
                   -0x1.a5e83b081f69cp-6,  0x1.169980cb6ad4fp-5,  -0x1.4efa2e563c1bcp-5,
                   0x1.7ec0fbc50683bp-5,   -0x1.ad261eaa09954p-5, 0x1.e1749bd612dcfp-5,
                   -0x1.11084009435e0p-4,  0x1.3b12a49295651p-4,  -0x1.745d009bada94p-4,
                   0x1.c71c707f7d5b5p-4,   -0x1.2492491ee55c7p-3, 0x1.999999997ee34p-3,
                   -0x1.55555555553c5p-2,  0x1.0000000000000p0}};

// The SSE4.1 tier has another fit for float4.
inline constexpr Block<float, 9> sse41_float_data = {
    .quarter_turn = 0x1.921fb6p0F,
    .half_turn = 0x1.921fb6p1F,
    .polynomial = {0x1.758a6ep-9F, -0x1.0744b8p-6F, 0x1.5dba9cp-5F, -0x1.33603cp-4F, 0x1.b3da48p-4F,
                   -0x1.22e400p-3F, 0x1.9972e8p-3F, -0x1.5554a6p-2F, 0x1.000000p0F}};

template <Floating T>
inline constexpr const auto& radians_data = data_for<T>(__ocl_quib_satan_data,
                                                        __ocl_quib_datan_data);

inline F32 atan_over_t(F32 t, const auto& c) { return even_odd(t * t, c.polynomial); }
inline F64 atan_over_t(F64 t, const auto& c) {
  const auto& p = c.polynomial;
  const F64 u = t * t;
  const F64 u2 = u * u;
  const F64 u4 = u2 * u2;
  const F64 low = chain<0, 4>(u4, p) + chain<1, 4>(u4, p) * u;
  return low + ((chain<3, 4>(u4, p) * u2) * u + chain<2, 4>(u4, p) * u2);
}

// The angle of (x, y) for any finite y and finite x other than zero. A slope that underflows still
// gives the right limit. On the diagonal, float takes the slope 1 and double the slope -1.
template <Floating T>
Simd<T> angle_in_radians(Simd<T> y, Simd<T> x, const auto& c) {
  const auto [rise, run, steep] = std::same_as<T, float>
                                      ? fold(abs(y), abs(x), c)
                                      : fold(abs(y), abs(x), not_less(abs(y), abs(x)), c);
  const Simd<T> t = rise / run;
  return unfold(atan_over_t(t, c) * t + where(steep, c.quarter_turn), y, x, c);
}

}  // namespace quib::atan
