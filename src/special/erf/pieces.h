// How the fast paths cut up |x|: what the kernels and the table generator agree on.
#pragma once

#include "frame/piecewise.h"
#include "frame/scalar.h"

namespace quib::erf {

inline constexpr Intervals<float, 16> float_erf_intervals(0x1p-5F, 114);  // the last from 4 on
inline constexpr Intervals<double, 8> erf_intervals(0x1p-3, 46);          // the last from 6 on
inline constexpr Intervals<double, 4> erfcx_intervals(0x1p-2, 28);        // the last from 24 on

// The end of erfcx's last row: double erfc takes |x| from here on to its callout. The low word is
// zero, so the high word alone tells.
inline constexpr double erfcx_end = 0x1.b39ddp+4;  // 27.226028
static_assert(low_word(erfcx_end) == 0);

// c4 t^4 + ... + c1 t + c0 in t = |x| - centre, with c1 and c0 as sums of two floats.
struct Quartic {
  float centre;
  float c4;
  float c3;
  float c2;
  float c1_lo;
  float c1_hi;  // 12 bits
  float c0_lo;
  float c0_hi;
};

}  // namespace quib::erf
