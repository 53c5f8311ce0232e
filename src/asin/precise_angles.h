// The callouts' method: the kernels' two ranges, in pairs of doubles. The leading products are made
// exact by cutting their factors short.
#pragma once

#include "frame/arithmetic.h"
#include "frame/tables/sqrt_seeds.h"

namespace quib::asin {

using Pair = HiLo<double>;

// x exactly, with 26 bits in hi.
inline Pair halves(double x) { return split(x, 0x1p27); }

// x^2 in halves, given those of x.
inline Pair square(double x, Pair x_halves) {
  const auto [hi, rest] = halves(x_halves.hi * x_halves.hi);
  return {hi, rest + (x + x_halves.hi) * x_halves.lo};
}

// asin a = a + c3 a^3 + c5 a^5 + a^7 P(a^2), for 2^-53 < a < 1/2.
inline Pair inner_arcsine(double a) {
  constexpr Pair c3 = {0x1.5555558000000p-3, -0x1.5555569702859p-30};  // 1/6
  constexpr Pair c5 = {0x1.3333330000000p-4, 0x1.999d1d5678e0ap-31};   // 3/40
  static constexpr double polynomial[] = {
      0x1.13996dc3edd7ep-5, -0x1.ac6672d8262e1p-6, 0x1.96bbf93f1f13fp-6, 0x1.65df0e15d97b4p-11,
      0x1.47ff9bd880160p-7, 0x1.36c4e1149074ep-7,  0x1.7ba3f46a7a74cp-7, 0x1.c980e69cfb0f6p-7,
      0x1.1c4f854d7ce2ep-6, 0x1.6e8b9af35a9fep-6,  0x1.f1c71ca831c87p-6, 0x1.6db6db6d48c00p-5};

  const Pair a1 = halves(a);
  const Pair a2 = square(a, a1);
  const Pair a3 = {a1.hi * a2.hi, a * a2.lo + a1.lo * a2.hi};
  const auto [a3_head, a3_rest] = halves(a3.hi);
  const double cube = a3.hi + a3.lo;
  const Pair a5 = {a2.hi * a3_head, a2.hi * (a3_rest + a3.lo) + a2.lo * cube};
  const auto [a5_head, a5_rest] = halves(a5.hi);
  const double fifth = a5.hi + a5.lo;

  const Pair two_terms = fast_two_sum(a, a3_head * c3.hi);
  const Pair three_terms = fast_two_sum(two_terms.hi, a5_head * c5.hi);

  const double z = a1.hi * a1.hi + (a + a1.hi) * a1.lo;
  double lo = (c3.lo * cube + c5.lo * fifth) + horner(z, polynomial) * (z * fifth);
  lo = lo + a3.lo * c3.hi + a3_rest * c3.hi + two_terms.lo;
  lo = lo + a5.lo * c5.hi + a5_rest * c5.hi + three_terms.lo;
  return {three_terms.hi, lo};
}

// sqrt h in halves, for 0 <= h <= 1/4. With h = 4^k v, 1 <= v < 4, a seed y of 1 / sqrt v and
// e = v y^2 - 1, it is 2^k v y / sqrt(1 + e).
inline Pair precise_root(double h) {
  static constexpr double binomial[] = {-429.0 / 2048, 231.0 / 1024, -63.0 / 256, 35.0 / 128,
                                        -5.0 / 16,     3.0 / 8,      -1.0 / 2};

  const int exponent = exponent_field(h) - Format<double>::bias;
  const int odd = exponent & 1;
  const double significand = h * power_of_two<double>(-exponent);
  const double v = odd != 0 ? significand + significand : significand;
  const double scale = power_of_two<double>((exponent - odd) / 2);

  // The nearest of 256 steps from 1 to 2. A zero h has an odd exponent, and takes the last seed.
  const int step = static_cast<int>(bits(significand + (0x1p44 + 1)) & 0x1ff);
  const double y = _drudSqrtHATab[256 * odd + step];

  const auto [v_hi, v_lo] = split(v, 0x1p22 + 1);
  const double e = (v_hi * (y * y) - 1) + (y * y) * v_lo;
  const double correction = horner(e, binomial) * e;
  const auto [hi, rest] = halves((v_hi * y) * scale);
  return {hi, ((correction * y) * v + y * v_lo) * scale + rest};
}

// acos a = sqrt(w / 2) Q(w), with w = 1 - a and Q = q0 + q1 w + q2 w^2 + w^3 R(w), for
// 1/2 <= a <= 1.
inline Pair outer_arccosine(double a) {
  constexpr Pair q0 = {0x1.0000000000000p1, 0x1.20073430af345p-63};    // 2
  constexpr Pair q1 = {0x1.5555558000000p-3, -0x1.5555574765c14p-30};  // 1/6
  constexpr Pair q2 = {0x1.3333330000000p-5, 0x1.999e109d761b0p-32};   // 3/80
  static constexpr double polynomial[] = {
      0x1.156909893ac75p-18, -0x1.b2ea540703226p-18, 0x1.9bfbe359fdaabp-17, 0x1.15d894603528bp-21,
      0x1.49906cf8ca535p-16, 0x1.366e321244193p-15,  0x1.7bb135a197cb3p-14, 0x1.c97f757f5a67ap-13,
      0x1.1c4f937a8a022p-11, 0x1.6e8b9a32aa2b8p-10,  0x1.f1c71caf00453p-9,  0x1.6db6db6d35892p-7};

  const double w = 1 - a;
  const double tail = horner(w, polynomial) * w * w * w;
  const double q = horner(w, q2.hi + q2.lo, q1.hi + q1.lo, q0.hi + q0.lo) + tail;

  // Q again, as q_hi + q_lo from the coefficients' high parts, and q_small for all else.
  const Pair w1 = halves(w);
  const Pair w2 = square(w, w1);
  const Pair two_terms = fast_two_sum(q1.hi * w1.hi, q2.hi * w2.hi);
  const Pair three_terms = fast_two_sum(q0.hi, two_terms.hi);
  const auto [q_hi, rest] = halves(three_terms.hi);
  const double q_lo = rest + two_terms.lo + three_terms.lo + q1.hi * w1.lo + q2.hi * w2.lo;
  const double q_small = horner(w, q2.lo, q1.lo, q0.lo) + tail;

  const Pair root = precise_root(0.5 * w);
  return {root.hi * q_hi, (root.lo * q + q_lo * root.hi) + q_small * root.hi};
}

}  // namespace quib::asin
