// What atanpi and atan2pi share in the general grade. The polynomials are for atan(t) / (pi t) in
// t^2, on [0, 1], so no division by pi follows.
#pragma once

#include "atan/octant.h"
#include "atan/reciprocal.h"

namespace quib::atan {

inline constexpr Block<float, 9> __ocl_quib_satanpi_data = {
    .quarter_turn = 0.5F,
    .half_turn = 1.0F,
    .polynomial = {0x1.c5b7eap-11F, -0x1.44ddb4p-8F, 0x1.b5648cp-7F, -0x1.843d7cp-6F,
                   0x1.14cae8p-5F, -0x1.7236c8p-5F, 0x1.04a774p-4F, -0x1.b29866p-4F,
                   0x1.45f306p-2F}};

inline constexpr Block<double, 22> __ocl_quib_datanpi_data = {
    .quarter_turn = 0.5,
    .half_turn = 1.0,
    .polynomial = {-0x1.435d571d7fb69p-19, 0x1.ee969b7db1149p-16,  -0x1.6798a20dc9977p-13,
                   0x1.4c3c0c907686fp-11,  -0x1.b8ddb0f1cd2c5p-10, 0x1.c3a72776ac84dp-9,
                   -0x1.78ac56b6fecf2p-8,  0x1.0bad5cf20a9edp-7,   -0x1.5278cbef8b02ep-7,
                   0x1.8ca8ee19b9723p-7,   -0x1.be48c140df0c8p-7,  0x1.eea5306d0465fp-7,
                   -0x1.124120821ba9dp-6,  0x1.32bc4f824f7c6p-6,   -0x1.5bac83a460e3ep-6,
                   0x1.912af904b4dd1p-6,   -0x1.da1baa68634ecp-6,  0x1.21bb94433ed0ap-5,
                   -0x1.7483758df91cfp-5,  0x1.04c26be3af8d5p-4,   -0x1.b2995e7b7b5edp-4,
                   0x1.45f306dc9c883p-2}};

template <Floating T>
inline constexpr const auto& half_turns_data = data_for<T>(__ocl_quib_satanpi_data,
                                                           __ocl_quib_datanpi_data);

// The angle in the first quadrant that has been folded to the slope t.
template <Floating T>
Simd<T> angle_in_half_turns(Simd<T> t, MaskOf<T> steep, const auto& c) {
  return horner(t * t, c.polynomial) * t + where(steep, c.quarter_turn);
}

}  // namespace quib::atan
