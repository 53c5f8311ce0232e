// The SSE4.1 tier's log2 of a double2. It needs neither an estimate nor a callout.
#pragma once

#include "frame/export.h"
#include "log/tables/log2_sse41.h"

namespace quib::log::log2_sse41 {

inline constexpr double node_shifter = 0x1p45;  // to multiples of 1/128

struct Data {
  Row<uint64_t> fraction_mask = Format<double>::fraction_mask;
  Row<double> one = 1;
  Row<double> shifter = node_shifter;
  Row<uint64_t> tie_breaker = 0x000003ff000003ff;  // halves round up
  Row<double> slope = 0x1.71547652b82fep0;         // 1 / ln 2
  Row<double> even[3] = {-0x1.ec7316e9f33a2p-3, -0x1.715476521ed82p-2,
                         -0x1.71547652b82ffp-1};                      // r^6, r^4, r^2
  Row<double> odd[2] = {0x1.277801a1a2762p-2, 0x1.ec709dc32988bp-2};  // r^5, r^3
};
inline constexpr Data data;

// log2 x = e + log2 c + log2(1 + r), where c is the multiple of 1/128 nearest to the significand m,
// and r = (m - c) / c.
struct Kernel {
  static F64 compute(F64 x) {
    const auto& c = opaque(data);
    const F64 m = (x & c.fraction_mask) | c.one;
    const auto [centre, pattern] = round_with_shifter(m | c.tie_breaker, c.shifter);
    const Entries node(Table, pattern - bits(node_shifter + 1));
    const F64 r = (m - centre) * node(&Node::reciprocal);
    const F64 square = r * r;
    const F64 tail = horner(square, c.even) * square + horner(square, c.odd) * square * r;
    const auto [hi, lo] = node.adjacent<2>(&Node::hi);
    const F64 e = to_double((high_words(x) >> 20) - Format<double>::bias);
    return ((tail + lo) + r * c.slope) + (e + hi);
  }

  static Mask32 takes_detour(F64 x) { return positive_normals<double>.excludes(x); }

  // The special results are constants, and raise no flag.
  static double of_any(double x) {
    if (is_zero(x)) {
      return -infinity<double>;
    }
    if (sign_bit(x) || is_nan(x)) {
      return f64(0xffffffffffffffff);
    }
    if (is_infinite(x)) {
      return x;
    }
    if (exponent_field(x) == 0) {
      const double scaled = with_exponent_field(x, Format<double>::bias) - 1;  // x * 2^1022
      return compute(F64(scaled))[0] - 1022;
    }
    return compute(F64(x))[0];
  }

  using Detour = LaneByLane<of_any>;
};

}  // namespace quib::log::log2_sse41
