// The scalar log2 of a double, within little more than half an ulp.
//
// Throughout, 1 / ln 2 is a head of 21 bits, whose products with short factors are exact, and a
// tail that goes with the polynomial.
#include "log/tables/log2_callout.h"

#include "frame/operands.h"
#include "frame/tables/reciprocals.h"
#include "log/callouts.h"
#include "log/special_values.h"
#include "log/steps.h"

namespace quib::log {
namespace {

constexpr double _TWO_32 = 0x1p32;
constexpr double _TWO_32P = 0x1p32 + 1;
constexpr double slope_hi = 0x1.71547p0;

// log2(1 + r) - slope_hi * r, down to the coefficient of r: after the table, for |r| < 2^-17, and
// for |r| < 2^-31.
constexpr double _P[] = {-0x1.ec718810d0357p-3, 0x1.27772978ff6bcp-2,  -0x1.71547652a21f9p-2,
                         0x1.ec709dc3944e3p-2,  -0x1.71547652b82fep-1, 0x1.94ae0bf8613d6p-22};
constexpr double _Q2[] = {-0x1.7154765323ffep-2, 0x1.ec709dc3fc94fp-2, -0x1.71547652b82fep-1,
                          0x1.94ae0bf85ddeep-22};
constexpr double _Q3[] = {0x1.ec709dc3a03fdp-2, -0x1.71547652b82fep-1, 0x1.94ae0bf85ddf4p-22};

// For the rest of the neighbourhood of 1.
struct OuterSeries {
  HiLo<double> linear = {slope_hi, 0x1.94ae0bf85ddfap-22};
  HiLo<double> quadratic = {-0x1.71547p-1, -0x1.94ae0bf85a8b6p-23};
  double higher[8] = {-0x1.227e173413b57p-3, 0x1.487489b5898b9p-3,  -0x1.7155343f9ebf8p-3,
                      0x1.a617605c58a46p-3,  -0x1.ec709dba4bedbp-3, 0x1.2776c50f00abap-2,
                      -0x1.71547652b8457p-2, 0x1.ec709dc3a03fcp-2};  // r^10 down to r^3
};
constexpr OuterSeries _Q1;

// x, rounded to about 21 bits.
double to_21_bits(double x) { return _TWO_32P * x - _TWO_32 * x; }

double inner_log2(double r) { return horner(r, _Q3) * r + slope_hi * r; }

double middle_log2(double r) {
  const auto [hi, lo] = split_at_high_word(r);
  return hi * slope_hi + (even_plus_odd_powers(r, _Q2) + lo * slope_hi);
}

// r (linear + r (quadratic + p)), with every step in two parts.
double outer_log2(double r) {
  const double r_hi = to_21_bits(r);
  const double r_lo = r - r_hi;
  const double p = even_plus_odd_powers(r, _Q1.higher);
  const double p_hi = to_21_bits(p);

  const double curvature = p_hi + _Q1.quadratic.hi;
  const HiLo<double> bend = {r_hi * curvature,
                             r_lo * curvature + ((p - p_hi) + _Q1.quadratic.lo) * r};
  const double bend_hi = to_21_bits(bend.lo + bend.hi);

  const HiLo<double> slope = {bend_hi + _Q1.linear.hi,
                              (bend.lo + (bend.hi - bend_hi)) + _Q1.linear.lo};
  const double short_slope = to_21_bits(slope.lo + slope.hi);
  return short_slope * r_hi + (r_lo * short_slope + r * (slope.lo + (slope.hi - short_slope)));
}

// log2 x = e - log2 a + log2(1 + r), where a is a short reciprocal of the significand m, and
// r = m a - 1.
double tabled_log2(double x) {
  const auto [normal, field] = normalize(x);
  const double e = field - Format<double>::bias;
  const auto j = fraction_field(normal) >> 44;
  const double a = __libm_rcp_table_256[j];
  const SplitLog2& entry = __libm_log2_table_256[j];

  const HiLo<double> m = split_at_high_word(with_exponent_field(normal, Format<double>::bias));
  const HiLo<double> r = {m.hi * a - 1, m.lo * a};
  const double linear = r.hi * slope_hi;
  const double linear_hi = round_with_shifter(linear, _TWO_32).rounded;
  const double rest = r.lo * slope_hi + even_plus_odd_powers(r.hi + r.lo, _P);
  return ((rest + (linear - linear_hi)) + entry.lo) + ((e + entry.hi) + linear_hi);
}

double scalar_log2(double x) {
  const auto is_near_one = [=](double below, double above) {
    return x >= 1 - below && x < 1 + above;
  };
  if (!is_near_one(0x1p-6, 0x1.4p-6)) {
    return tabled_log2(x);
  }
  if (!is_near_one(0x1p-17, 0x1p-17)) {
    return outer_log2(x - 1);
  }
  if (!is_near_one(0x1p-31, 0x1p-31)) {
    return middle_log2(x - 1);
  }
  return x == 1 ? 0 : inner_log2(x - 1);
}

}  // namespace

extern "C" cout_status __ocl_quib_dlog2_cout_rare(const double* x, double* result) {
  return deliver_logarithm(result, *x, scalar_log2);
}

}  // namespace quib::log
