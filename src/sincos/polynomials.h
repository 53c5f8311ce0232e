// The polynomials for the sine on [-pi/2, pi/2], which sinpi and cospi use too.
#pragma once

#include "frame/constants.h"

namespace quib::sincos {

// (sin r - r) / r^3, in r^2.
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

}  // namespace quib::sincos
