// The logarithm of a double, for the log-gamma of a float.
#pragma once

#include "frame/operands.h"
#include "frame/tables/reciprocals.h"
#include "special/gamma/polynomials.h"
#include "special/gamma/tables/logarithms.h"

namespace quib::gamma::lgamma_float {

inline constexpr HiLo<double> _LN2 = {0x1.62e42fee00000p-1, 0x1.a39ef35793c76p-33};

// ln(1 + r) = r + r^2 * p(r): _P after the reduction by table, _Q2 for |r| <= 2^-13.
inline constexpr double _P[] = {-0x1.5555f7bd1fcd4p-3, 0x1.999a24cdb6abcp-3, -0x1.ffffffffe169dp-3,
                                0x1.555555554d0dfp-2, -0.5};
inline constexpr double _Q2[] = {0x1.99999a199b4b4p-3, -0x1.0000003555556p-2, 0x1.5555555555555p-2,
                                 -0.5};

// ln(1 + r) = r - r^2 / 2 + r^3 * p(r), for |r| <= 2^-6.
inline constexpr double _Q1[] = {
    -0x1.99d9a03a0403ep-4, 0x1.c756a566ce20dp-4, -0x1.fffffb94b8a57p-4, 0x1.2492478d1d116p-3,
    -0x1.5555555566ad6p-3, 0x1.99999999a2b21p-3, -0x1.ffffffffffffcp-3, 0x1.5555555555555p-2};

inline double log_beside_one(double r) {
  const double square = r * r;
  return (odd_chain(square, _Q2) * square + even_chain(square, _Q2) * r) * r + r;
}

// The leading parts of r and r^2 / 2 are summed apart from all the rest.
inline double log_near_one(double r) {
  const double square = r * r;
  const double tail = (even_chain(square, _Q1) * r + odd_chain(square, _Q1) * square) * square;
  const auto [hi, lo] = split_at_high_word(r);
  const HiLo<double> hi_squared = split_at_high_word(hi * hi);
  const double cross_terms = hi * lo + (hi + lo) * lo;
  return (hi - 0.5 * hi_squared.hi) + ((lo + tail) - 0.5 * (hi_squared.lo + cross_terms));
}

// ln(2^k * m) = k ln 2 - ln c + ln(1 + r), with c near 1 / m and r = m c - 1.
inline double log_by_table(double x) {
  const auto [normal, field] = normalize(x);
  const double k = field - Format<double>::bias;
  const int j = static_cast<int>(fraction_field(normal) >> 44);
  const double c = __libm_rcp_table_256[j];
  const auto& log_of_inverse = __libm_log_table_256[j];

  const HiLo<double> m = split_at_high_word(with_exponent_field(normal, Format<double>::bias));
  const double r_hi = m.hi * c - 1;  // exact
  const double r_lo = m.lo * c;
  const double r = r_hi + r_lo;
  const double square = r * r;
  const double tail = even_chain(square, _P) * square + (odd_chain(square, _P) * r) * square;
  return ((k * _LN2.hi + log_of_inverse.hi) + r_hi) +
         ((r_lo + tail) + (k * _LN2.lo + log_of_inverse.lo));
}

// ln x, for a positive finite x.
inline double own_log(double x) {
  if (x < 1 - 0x1p-6 || x >= 1 + 0x1p-6) {
    return log_by_table(x);
  }
  return x < 1 - 0x1p-13 || x >= 1 + 0x1p-13 ? log_near_one(x - 1) : log_beside_one(x - 1);
}

}  // namespace quib::gamma::lgamma_float
