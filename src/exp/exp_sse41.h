// The exp of a double2 on SSE4.1. It has a short table and no callout.
#pragma once

#include "exp/reduction.h"
#include "exp/tables/powers.h"
#include "frame/callout.h"
#include "frame/integral.h"

namespace quib::exp {

struct ExpSse41Data {
  Row<double> s_dwInvLn = 0x1.71547652b82fep6;  // 64 / ln 2
  Row<double> s_dwNegRS = 0x1.8p52;             // the shifter
  Row<double> s_dwLnHi = 0x1.62e42feep-7;       // ln 2 / 64, in two pieces
  Row<double> s_dwLnLo = 0x1.a39ef35793c76p-39;
  Row<uint64_t> s_dwBias = uint64_t{1023} * 64;
  Row<double> s_dwOne = 1;
  Row<double> s_dwA2 = 0x1.fffffffff62dcp-2;  // the coefficients of r^2 to r^5
  Row<double> s_dwA3 = 0x1.555555555e58ep-3;
  Row<double> s_dwA4 = 0x1.555594c77ff02p-5;
  Row<double> s_dwA5 = 0x1.1111001a21e3ap-7;
  Row<uint64_t> iAbsMask = Format<double>::magnitude_mask;
  Row<double> dbB1 = 704;  // from here on, the result is near an end of the range
  Row<double> dbB2 = 768;  // from here on, it is far beyond
  Row<double> dbInf = infinity<double>;
};
inline constexpr ExpSse41Data exp_sse41_data;

// An end of the range of doubles.
struct RangeEnd {
  int64_t inwards;  // an exponent that brings 2^k back from there
  double outwards;  // 2^-inwards
  double extreme;   // its square is out of range
  double limit;
};
inline constexpr RangeEnd range_end_by_sign[2] = {{-200, 0x1p200, 0x1p1023, infinity<double>},
                                                  {200, 0x1p-200, 0x1p-1022, 0}};

// e^x = 2^k * 2^(j/64) * e^r, with |r| <= ln 2 / 128. Largest error found: 2.996 ulp.
struct ExpDoubleSse41 {
  struct Factors {
    F64 scale;  // 2^k * 2^(j/64)
    F64 exp_r;
  };

  static Factors factors(F64 x) {
    const auto& c = opaque(exp_sse41_data);
    const F64 steps = x * c.s_dwInvLn;
    const F64 n = round_to_integral<Rounding::nearest_even>(steps);
    const auto [j, exponent] = table_position<64>(bits(steps + c.s_dwNegRS) + c.s_dwBias);
    const F64 r = (x - n * c.s_dwLnHi) - n * c.s_dwLnLo;
    const F64 r2 = r * r;
    return {.scale = as<F64>(gather(s_dwExp2, j) | exponent),
            .exp_r = ((c.s_dwA4 * r2 + c.s_dwA2) * r2 + r) +
                     ((c.s_dwA5 * r2 + c.s_dwA3) * r2 * r + c.s_dwOne)};
  }

  static F64 compute(F64 x) {
    const auto [scale, exp_r] = factors(x);
    return exp_r * scale;
  }

  static Mask32 takes_detour(F64 x) { return high_words(abs(x)) > 0x4085ffff; }  // 704 and beyond

  // One last multiplication overflows or underflows, and raises the flag.
  struct Detour {
    static F64 compute(F64 x) {
      const auto& c = opaque(exp_sse41_data);
      const Entries end(range_end_by_sign, bits(x) >> 63);
      const F64 magnitude = x & c.iAbsMask;
      const Mask64 inside = magnitude < c.dbB1;
      const Mask64 not_far = magnitude < c.dbB2;

      const auto [scale, exp_r] = factors(where(not_far, x));
      const U64 inwards = unless(inside, as_exponent(bits(end(&RangeEnd::inwards))));
      const F64 outwards = select(inside, c.s_dwOne, end(&RangeEnd::outwards));
      const F64 held_back = exp_r * add_to_exponent(scale, inwards);

      const F64 not_finite = select(unordered(x, x), x, end(&RangeEnd::limit));
      const F64 root = select(magnitude < c.dbInf, end(&RangeEnd::extreme), not_finite);
      return select(not_far, held_back, root) * select(not_far, outwards, root);
    }
  };
};

}  // namespace quib::exp
