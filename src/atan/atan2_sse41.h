// atan2 of one full register on the SSE4.1 tier. It has no callout: tiny and huge arguments stay on
// the fast path, and a lane that cannot sends all lanes through a scalar function.
#pragma once

#include "atan/edges.h"
#include "atan/radians.h"
#include "frame/callout.h"
#include "frame/kernel.h"

namespace quib::atan {

// The polynomial of sse41_float_data, before it was rounded to float.
inline constexpr double sse41_polynomial[] = {
    0x1.758a6ece26a15p-9,  -0x1.0744b79fa4c68p-6, 0x1.5dba9b6416141p-5,
    -0x1.33603b7747c3cp-4, 0x1.b3da47dc4bc7ap-4,  -0x1.22e400e7f97e8p-3,
    0x1.9972e7842a425p-3,  -0x1.5554a6dbb1614p-2, 0x1.ffffff7d2397ap-1};

// Works in double, from a slope that is a float. An ordinary lane can therefore come out up to 4
// ulp from its value on the fast path.
inline float scalar_atan2(float y, float x) {
  if (is_nan(x) || is_nan(y)) {
    return is_nan(x) ? x + x : y + y;
  }
  if (is_on_edge(y, x)) {
    return copy_sign(static_cast<float>(eighth_turns(y, x) * quarter_pi), y);
  }
  const bool steep = abs(y) > abs(x);
  const double t = steep ? -abs(x) / abs(y) : abs(y) / abs(x);
  const double angle = (steep ? 2 * quarter_pi : 0) + t * even_odd(t * t, sse41_polynomial);
  return copy_sign(static_cast<float>(sign_bit(x) ? 4 * quarter_pi - angle : angle), y);
}

struct Atan2FloatSse41 {
  using Detour = LaneByLane<scalar_atan2>;

  static constexpr WordRange finite{0, Format<float>::exponent_mask};
  static constexpr WordRange finite_nonzero{1, Format<float>::exponent_mask};

  static Mask32 takes_detour(F32 y, F32 x) {
    return finite.excludes(abs(y)) | finite_nonzero.excludes(abs(x));
  }

  static F32 compute(F32 y, F32 x) { return angle_in_radians(y, x, opaque(sse41_float_data)); }
};

// An ordinary lane keeps the value that it has on the fast path.
inline double __quib_atan2_sd(double y, double x) {
  if (is_nan(y) || is_nan(x)) {
    return y * x;
  }
  if (is_on_edge(y, x)) {
    return copy_sign(eighth_turns(y, x) * quarter_pi, y);
  }
  return angle_in_radians(F64(y), F64(x), opaque(__ocl_quib_datan_data))[0];
}

struct Atan2DoubleSse41 {
  using Detour = LaneByLane<__quib_atan2_sd>;

  static constexpr Row<double> infinite = infinity<double>;

  // Infinities, NaNs and zeros.
  static Mask64 takes_detour(F64 y, F64 x) {
    return not_less(abs(y), opaque(infinite)) | not_less(abs(x), opaque(infinite)) |
           (min(abs(y), abs(x)) == zero<F64>());
  }

  static F64 compute(F64 y, F64 x) { return angle_in_radians(y, x, opaque(__ocl_quib_datan_data)); }
};

}  // namespace quib::atan
