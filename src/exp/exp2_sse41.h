// The exp2 of a double2 on SSE4.1. It has a shorter chain of dependent steps and no callout.
#pragma once

#include "exp/reduction.h"
#include "frame/callout.h"
#include "frame/constants.h"
#include "frame/kernel.h"
#include "frame/tables/powers_128.h"

namespace quib::exp {

struct Exp2Sse41Data {
  Row<double> dbRS = 0x1.8p45;  // the shifter; its last place is 1/128
  Row<uint64_t> Bias = uint64_t{1023} * 128;
  Row<uint64_t> IntMask = uint64_t{2047} * 128;
  Row<uint64_t> AbsHiMask = 0x7fffffff00000000;
  Row<int32_t> Trash = 0x408ff000;  // the high word of 1022
  Row<double> dbP0 = 1;             // the coefficients of r^0 to r^4
  Row<double> dbP1 = 0x1.62e42fefa3685p-1;
  Row<double> dbP2 = 0x1.ebfbdff82d099p-3;
  Row<double> dbP3 = 0x1.c6b09b179999bp-5;
  Row<double> dbP4 = 0x1.3b2ab0ac701b3p-7;
};
inline constexpr Exp2Sse41Data exp2_sse41_data;

// 2^x = 2^k * 2^(j/128) * 2^r, with |r| <= 1/256. Largest error found: 2.627 ulp.
struct Exp2DoubleSse41 {
  static F64 compute(F64 x) {
    const auto& c = opaque(exp2_sse41_data);
    const auto [n, r] = reduce_exactly(x, c.dbRS);
    const F64 two_to_k = as<F64>(((n + c.Bias) & c.IntMask) << 45);
    const F64 r2 = r * r;
    const F64 two_to_r = ((c.dbP3 * r2 + c.dbP1) * r + (c.dbP4 * r2 + c.dbP2) * r2) + c.dbP0;
    return (gather(powers_128, n & 127) * two_to_k) * two_to_r;
  }

  static Mask32 takes_detour(F64 x) {
    const auto& c = opaque(exp2_sse41_data);
    return high_words(x & c.AbsHiMask) > c.Trash;
  }

  // Each lane is moved to where 2^k is normal. The results beyond the range raise no flag.
  static double of_any(double x) {
    if (is_nan(x)) {
      return f64(0x7fffffff00000000);
    }
    if (x >= 1024 || x <= -1075) {
      return x > 0 ? infinity<double> : 0;
    }
    const int shift = x <= -1022 ? 53 : x >= 1024 - 0x1p-8 ? -1 : 0;
    return compute(F64(x + shift))[0] * power_of_two<double>(-shift);
  }

  using Detour = LaneByLane<of_any>;
};

}  // namespace quib::exp
