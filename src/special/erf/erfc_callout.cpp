// erfc x for one lane, in pairs of doubles: a polynomial of degree 15 for erfc |x| itself up to
// 1.83, and from there on one for erfcx |x|, times e^(-x^2). The exports send it only the floats
// from 10.054192 in magnitude and the doubles from 27.226028, whose results round to 2, to 0 or to
// the least float subnormal: 0.500 ulp at most, over every float.
#include <iterator>

#include "special/erf/callouts.h"
#include "special/erf/pairs.h"
#include "special/erf/tables/erfc_expansions.h"

namespace quib::erf {
namespace {

constexpr double steps_per_unit = 0x1.71547652b82fep6;  // a step is ln 2 / 64
constexpr double step_hi = 0x1.62e42fefap-7;
constexpr double step_lo = 0x1.cf79abc9e3b3ap-46;
constexpr double exp_polynomial[] = {0x1.6c16a1c2a3ffdp-10, 0x1.111123aaf20d3p-7,
                                     0x1.5555555558fccp-5, 0x1.55555555548f8p-3, 0.5};

// From the first on a result is subnormal, and beyond the second it has few bits.
constexpr double subnormal_bound = 0x1.a8b12fc6e4892p4;        // 26.543258
constexpr double short_subnormal_bound = 0x1.ab30a0f9c4611p4;  // 26.699372

// From these on, erfc rounds to 2 and to 0.
template <Floating T>
constexpr double lower_bound = by_precision<T>(-0x1.ea8f95ae0aca8p1,   // -3.8325069
                                               -0x1.7744f8f74e94ap2);  // -5.8635847
template <Floating T>
constexpr double upper_bound = by_precision<T>(0x1.41bbf700dc3fbp3,   // 10.054195
                                               0x1.b39dc41e48bfdp4);  // 27.226017

// value * 2^exponent
struct Scaled {
  Pair value;
  int exponent;

  Pair times_power_of_two(int n) const {
    const auto scale = power_of_two<double>(exponent + n);
    return {value.hi * scale, value.lo * scale};
  }
};

// sum * t + c
Pair horner_step(Pair sum, Pair t, Pair c) {
  sum = shortened(sum);
  const auto [hi, error] = fast_two_sum(c.hi, sum.hi * t.hi);
  return {hi, (error + ((sum.lo * t.lo + sum.hi * t.lo) + sum.lo * t.hi)) + c.lo};
}

Pair evaluate(const Expansion& p, double a) {
  const Pair t = two_sum(a, -p.origin);
  const auto [hi, error] = fast_two_sum(p.low_order[0].hi, horner(t.hi, p.high_order) * t.hi);
  Pair sum = {hi, error + p.low_order[0].lo};
  for (std::size_t k = 1; k < std::size(p.low_order); ++k) {
    sum = horner_step(sum, shortened(t), p.low_order[k]);
  }
  return fast_two_sum(sum.hi, sum.lo);
}

// e^(-a^2) = 2^(j/64) * e^r * 2^k, with 64 k + j = round(-64 a^2 / ln 2).
Scaled gaussian(double a) {
  const auto [a_hi, a_lo] = split_in_halves(a);
  const double cross = a_hi * a_lo;
  const Pair y = {-(a_hi * a_hi), -((a_lo * a_lo + cross) + cross)};

  const auto [n, pattern] = round_with_shifter(steps_per_unit * y.hi, 0x1.8p52);
  const auto [reduced, first_error] = two_sum(y.hi - step_hi * n, -n * step_lo);
  const auto [r, second_error] = two_sum(reduced, y.lo);

  const double curvature = (horner(r, exp_polynomial) * r) * r;
  Pair expm1 = shortened(fast_two_sum(curvature, r));
  expm1.lo += first_error + second_error;

  const auto steps = static_cast<int32_t>(pattern);
  const Pair root = split_powers_64[steps & 63];
  const auto [hi, error] = two_sum(root.hi * expm1.hi, root.hi);
  const double small_products = (root.lo * expm1.lo + root.hi * expm1.lo) + expm1.hi * root.lo;
  return {shortened(Pair{hi, small_products + (error + root.lo)}), steps >> 6};
}

// Expansion e serves 2^e <= (1 + a)^4 < 2^(e + 1).
Scaled erfc_of_magnitude(double a) {
  const double square = (1 + a) * (1 + a);
  const int e = exponent_field(square * square) - Format<double>::bias;
  const Pair expansion = evaluate(_kezdErfcHATab[e], a);
  if (e < first_scaled_expansion) {
    return {expansion, 0};
  }
  const Pair p = shortened(expansion);
  const auto [g, exponent] = gaussian(a);
  return {{p.hi * g.hi, (g.lo * p.lo + g.lo * p.hi) + g.hi * p.lo}, exponent};
}

double two_minus(Pair y) {
  const auto [difference, first_error] = fast_two_sum(2.0, -y.hi);
  const auto [sum, second_error] = two_sum(difference, -y.lo);
  return (second_error + first_error) + sum;
}

// For an x between the bounds.
double erfc(double x) {
  const Scaled y = erfc_of_magnitude(abs(x));
  if (x < 0) {
    return two_minus(y.times_power_of_two(0));
  }
  if (x < subnormal_bound) {
    return (y.value.lo + y.value.hi) * power_of_two<double>(y.exponent);
  }
  const auto [hi, lo] = y.times_power_of_two(lift_exponent);
  if (x <= short_subnormal_bound) {
    return drop_to_subnormal(fast_two_sum(hi, lo));
  }
  const double result = (lo + hi) * drop;
  return result + result * result;  // the square only raises the underflow flag
}

template <Floating T>
cout_status erfc_callout(T x, T* result) {
  if (!is_finite(x)) {
    return deliver(result, is_nan(x) ? x * x : sign_bit(x) ? 2 : 0);
  }
  const double wide = x;
  const double tiny = at_run_time(0x1.0000000000001p-1022);
  if (abs(wide) < 0x1p-70) {
    return deliver(result, static_cast<T>(1 + wide));
  }
  if (wide <= lower_bound<T>) {
    return deliver(result, static_cast<T>(2 - tiny));
  }
  if (wide >= upper_bound<T>) {
    return deliver(result, static_cast<T>(tiny * tiny), cout_underflow);
  }
  return deliver(result, static_cast<T>(erfc(wide)));
}

}  // namespace

extern "C" cout_status __ocl_quib_serfc_cout_rare(const float* x, float* result) {
  return erfc_callout(*x, result);
}

extern "C" cout_status __ocl_quib_derfc_cout_rare(const double* x, double* result) {
  return erfc_callout(*x, result);
}

}  // namespace quib::erf
