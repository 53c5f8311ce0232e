// The logarithm in extended precision, for the log-gamma of a double.
#pragma once

#include "frame/callout.h"
#include "frame/tables/reciprocals.h"
#include "special/gamma/extended.h"
#include "special/gamma/polynomials.h"
#include "special/gamma/tables/logarithms.h"

namespace quib::gamma::lgamma_double {

inline constexpr HiLo<Extended> ln2 = {0xb.17217f800000000p-4L, -0xb.8c21950d8713000p-38L};
inline constexpr double _LOGL_TWO_75 = 0x1p75;
inline constexpr double _LOGL_TWO_32H = 0x1.8p32;
inline constexpr double _LOGL_TWO_52H = 0x1.8p52;

// ln(1 + r) = r + r^2 * p(r): _P after the reduction by table, _Q1 for -2^-16 <= r < 2^-15.
inline constexpr Extended _P[] = {0x9.2497ecbbf12a224p-6L, -0xa.aaafbde6bc3deddp-6L,
                                  0xc.cccccccb4796149p-6L, -0xf.fffffffefe6e52ep-6L,
                                  0xa.aaaaaaaaaaaabeap-5L, -0x8.000000000000041p-4L};
inline constexpr Extended _Q1[] = {0xc.ccaccd25f7ef9aap-6L, -0xf.fffffffc004ae8ap-6L,
                                   0xa.aaaaaaaaaac1552p-5L, -0x8.000000000000000p-4L};

// ln(1 + r) = r * (1 + g), with g = linear * r + quadratic * r^2 + r * rest(r), for
// -1/32 <= r <= 1/16. The first two are -1/2 and 1/3, cut so that their products are exact.
struct NearOneSeries {
  Extended linear;
  Extended quadratic;
  Extended rest[14];
};
inline constexpr NearOneSeries _Q2 = {
    -0x8.000000000000000p-4L,
    0xa.aa0000000000000p-5L,
    {0xd.a3eb73f2509bdb7p-8L, -0x9.033450a5189d630p-7L, 0x9.d86222d7a648ac4p-7L,
     -0xa.aac2bce12338b18p-7L, 0xb.a2e9a1ce811d305p-7L, -0xc.ccccc8103d7e06ep-7L,
     0xe.38e38ddbc1754f0p-7L, -0xf.fffffffff0a3715p-7L, 0x9.249249249a4a0c4p-6L,
     -0xa.aaaaaaaaaab8f55p-6L, 0xc.cccccccccccc236p-6L, -0xf.fffffffffffffeap-6L,
     0xa.aaaaaaaaaaaadc6p-17L, -0x9.f28ea2d2df7e646p-78L}};

// x exactly, with hi rounded to the last place of factor * x.
inline HiLo<Extended> split_against(Extended x, Extended factor) {
  const Extended scaled = factor * x;
  const Extended hi = (x + scaled) - scaled;
  return {hi, x - hi};
}

inline Extended log_near_one(Extended r) {
  const auto [hi, lo] = split_against(r, _LOGL_TWO_52H);
  const Extended square_hi = hi * hi;
  const Extended square_lo = hi * lo + lo * r;
  const Extended square = square_lo + square_hi;

  const Extended rest = even_chain(square, _Q2.rest) * r + odd_chain(square, _Q2.rest) * square;
  const Extended g_hi = _Q2.quadratic * square_hi + _Q2.linear * hi;
  const Extended g_lo = (rest + square_lo * _Q2.quadratic) + _Q2.linear * lo;
  const HiLo<Extended> head = fast_two_sum(hi, hi * g_hi);
  return head.hi + ((lo + (g_lo * hi + (g_hi + g_lo) * lo)) + head.lo);
}

// ln(2^n * m) = n ln 2 - ln c + ln(1 + r), with c near 1 / m and r = m c - 1. The exponent field of
// x, less the bias, is n.
inline Extended log_by_table(ExtendedBits x, int bias) {
  const Extended n = x.sign_and_exponent - bias;
  const int j = static_cast<int>(x.significand >> 55) & 0xff;
  const Extended c = __libm_rcp_table_256[j];
  const auto& log_of_inverse = __libm_logl_table_256[j];

  const Extended m = f80({x.significand, ExtendedBits::bias});
  const Extended m_hi = (_LOGL_TWO_32H + m) - _LOGL_TWO_32H;
  const Extended r_hi = m_hi * c - 1;  // exact
  const Extended r_lo = (m - m_hi) * c;
  const Extended tail = even_odd_times_square(r_hi + r_lo, _P);
  return (r_hi + (ln2.hi * n + log_of_inverse.hi)) +
         ((r_lo + tail) + (n * ln2.lo + log_of_inverse.lo));
}

// For all that is not a positive normal number.
[[gnu::cold, gnu::noinline]] inline Extended log_of_unusual(Extended x) {
  if (x == 0) {
    return raise_pole<double>(true);
  }
  const int sign_and_exponent = bits(x).sign_and_exponent;
  if (sign_and_exponent == 0) {
    return log_by_table(bits(x * _LOGL_TWO_75), ExtendedBits::bias + 75);
  }
  return sign_and_exponent == ExtendedBits::top_exponent_field ? static_cast<double>(x) * 1.0
                                                               : raise_invalid<double>();
}

// ln x.
inline Extended own_logl(Extended x) {
  const ExtendedBits pattern = bits(x);
  if (pattern.sign_and_exponent == 0 ||
      pattern.sign_and_exponent >= ExtendedBits::top_exponent_field) {
    return log_of_unusual(x);
  }
  const uint32_t top = uint32_t{pattern.sign_and_exponent} << 16 | pattern.significand >> 48;
  if (top < 0x3ffef800 || top > 0x3fff8800) {  // outside [1 - 2^-5, 1 + 2^-4 + 2^-15)
    return log_by_table(pattern, ExtendedBits::bias);
  }
  const Extended r = x - 1;
  if (top < 0x3ffeffff || top > 0x3fff8000) {  // outside [1 - 2^-16, 1 + 2^-15)
    return log_near_one(r);
  }
  return r == 0 ? 0 : even_odd_times_square(r, _Q1) + r;
}

}  // namespace quib::gamma::lgamma_double
