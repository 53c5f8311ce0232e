// A float rounded to an integer, with the results of ceilf and nearbyintf.
#pragma once

#include "frame/arithmetic.h"

namespace quib::gamma::lgamma_float {

// Rounds a float below 2^22 to an integer.
inline constexpr float shifter = 0x1.8p23F;

// Indexed by a sign bit.
inline constexpr float _pone_nzero[2] = {1.0F, -0.0F};
inline constexpr float _ones[2] = {1.0F, -1.0F};
inline constexpr float _zeros[2] = {0.0F, -0.0F};

// How many of the last bits of x lie below the binary point.
constexpr int bits_below_point(float x) {
  return Format<float>::bias + Format<float>::fraction_bits - exponent_field(x);
}

inline float own_ceilf(float x) {
  const int places = bits_below_point(x);
  if (places <= 0 || is_zero(x)) {
    return x;
  }
  if (places == 1) {
    return bits(x) % 2 == 0 ? x : x + 0.5F;
  }
  if (abs(x) < 1) {
    return _pone_nzero[sign_bit(x)];
  }
  const float nearest = round_with_shifter(x, shifter).rounded;
  return x > nearest ? nearest + 1 : nearest;
}

// Ties go to even, in any rounding mode.
inline float own_nearbyintf(float x) {
  const int places = bits_below_point(x);
  if (places <= 0) {
    return x;
  }
  if (abs(x) < 1) {
    return (abs(x) > 0.5F ? _ones : _zeros)[sign_bit(x)];
  }
  // For 1 <= |x| < 2 the unit is the last bit of the exponent field, which is odd there too.
  const uint32_t unit = 1U << places;
  const uint32_t fraction = bits(x) & (unit - 1);
  const float truncated = f32(bits(x) - fraction);
  const bool is_odd = (bits(x) & unit) != 0;
  const bool rounds_away = fraction > unit / 2 || (fraction == unit / 2 && is_odd);
  return rounds_away ? truncated + _ones[sign_bit(x)] : truncated;
}

}  // namespace quib::gamma::lgamma_float
