// ln|Γ(x)| of a double, computed in extended precision. Largest error found: 0.510 ulp.
#include "special/gamma/callouts.h"
#include "special/gamma/lgamma_double_pieces.h"
#include "special/gamma/log_extended.h"
#include "special/gamma/negative_axis.h"
#include "special/gamma/stirling.h"
#include "special/gamma/tables/lgamma_roots.h"

namespace quib::gamma {
namespace lgamma_double {
namespace {

// The test against this is strict, so the value itself still goes through Stirling's series.
constexpr double last_without_overflow = f64(0x7f5754d9278b51a7);  // 2.56e305
constexpr double _PBIG = 0x1.fffffffffffffp1023;                   // overflows when squared

// own_lgamma_pos has no coefficients from 512 on, so raising this would index past its last row.
constexpr double stirling_boundary = 512;

// ln(sin(πt) / (πt)) = _S02 t^2 + _S04 t^4 + ..., for |t| <= 1/2.
constexpr Extended _S02 = -0xd.28d3312983e98a0p-3L;
constexpr Extended _S04 = -0x8.a8991563ec7eb33p-4L;
constexpr Extended _S06 = -0xa.da06587facd668bp-5L;
constexpr Extended _S08 = -0x8.0859b5c318e19a5p-5L;
constexpr Extended _S10 = -0xc.d00eff2f8f86899p-6L;
constexpr Extended _S12 = -0xa.ab5a3ccefcd3628p-6L;
// From t^14 on a double is precise enough, as |t| <= 1/2 scales that term by at most 2^-14.
constexpr double _S14 = -0x1.248dec29cac4ap-3;
constexpr double _S16 = -0x1.007b324e23040p-3;
constexpr double _S18 = -0x1.be1703f315086p-4;
constexpr double _S20 = -0x1.d516f4fd9fb18p-4;
constexpr double _S22 = -0x1.957f5146fc7afp-6;
constexpr double _S24 = -0x1.23ab9e6cc88acp-2;
constexpr double _S26 = 0x1.36d6d6ce263d7p-2;
constexpr double _S28 = -0x1.c1bf0931ae591p-2;

// Two chains in t^4 hold alternate coefficients and are joined by t^2 and t^4. The sum is even in
// t, so the sign of t does not matter. At t = 1/2 it is ln(2/π), about -0.4516.
Extended log_sinc(Extended t) {
  const Extended u = t * t;
  const Extended v = u * u;
  return horner(v, _S26, _S22, _S18, _S14, _S10, _S06, _S02) * u +
         horner(v, _S28, _S24, _S20, _S16, _S12, _S08, _S04) * v;
}

Extended lgamma_of_positive(double x) {
  const Extended z = x;
  if (x >= stirling_boundary) {
    return stirling_correction(z) + (_LN_SQRT_TWO_PI + (own_logl(z) * (z - 0.5) - z));
  }
  // Uses ln Γ(x) = ln Γ(1 + x) - ln x, since own_lgamma_pos starts at 0.875. For x = 0.5 that is
  // -0.1208 + 0.6931 = 0.5724.
  if (x < 0.875) {
    return own_lgamma_pos(1 + z) - own_logl(z);
  }
  return x == 1 ? 0 : own_lgamma_pos(z);
}

// ln|Γ(x)| = -ln|x| - ln Γ(|x|) - ln(sin(πt) / (πt)) - ln|t|, with t the distance to a pole.
Extended by_reflection(double x) {
  const Extended z = x;
  // The cast to double drops the fraction bits that an Extended sum would keep, which leaves the
  // integer nearest to -x. For x = -20.25 that is 20, and t = 0.25.
  const Extended t = -z - (static_cast<double>(_TWO_52H - z) - _TWO_52H);
  const Extended log_a = own_logl(-z);
  // Both branches give -ln|x| - ln Γ(|x|). The correction is added in the second because its
  // series has odd powers of 1 / z, so a negative z already flips its sign.
  const Extended first_two_terms =
      x > -stirling_boundary ? -(own_lgamma_pos(-z) + log_a)
                             : ((log_a * (z - 0.5) - _LN_SQRT_TWO_PI) - z) + stirling_correction(z);
  return (first_two_terms - log_sinc(t)) - own_logl(abs(t));
}

// The recurrence with a product of twice the precision. Between -17 and -15, ln|Γ| is still small
// at the doubles beside a pole, and would show the roundings of a plain product.
Recurrence step_up_compensated(Extended x) {
  constexpr Extended splitter = 0x1p33 + 1;
  HiLo<Extended> product = {1, 0};
  // Runs through the factor in (0, 1) as well: -15.5 takes 17 factors, the last 0.5, and ends at
  // 1.5.
  for (; x < 1; x += 1) {
    // Each high part keeps about 31 bits, so factor.hi * head fits in 64 bits without rounding.
    // The smaller products go into the second operand.
    const HiLo<Extended> factor = split_against(x, splitter);
    const auto [head, middle] = split_against(product.hi, splitter);
    const Extended tail = product.lo + middle;
    product =
        fast_two_sum(factor.hi * head, (factor.hi * tail + factor.lo * tail) + head * factor.lo);
  }
  return {x, product.hi};
}

Extended lgamma_of_negative(double x) {
  if (x <= -17) {
    return by_reflection(x);
  }
  // |Γ| stays above 1 between -2 and 0, so no root needs a table there.
  if (x < -2 && x > -15) {
    const int i = root_row(x);
    if (_LRIB[i].contains(x)) {
      return even_odd(Extended{x} - _LRIB[i].centre, _LRP[i]);
    }
    if (_RRIB[i].contains(x)) {
      return even_odd(Extended{x} - _RRIB[i].centre, _RRP[i]);
    }
  }
  const auto [z, product] = x > -15 ? step_up_to_one(x) : step_up_compensated(x);
  return own_lgamma_pos(z) - own_logl(abs(product));
}

[[gnu::flatten, gnu::noinline]] cout_status lgamma_and_sign(double x, double* result,
                                                            int32_t* sign) {
  *sign = 1;
  if (!is_finite(x)) {
    return deliver(result, x * x);
  }
  if (x > last_without_overflow) {
    return deliver(result, at_run_time(_PBIG) * _PBIG, cout_overflow);
  }
  if (x > 0) {
    return deliver(result, static_cast<double>(lgamma_of_positive(x)));
  }
  // Positive arguments have returned by now, so an integer here is a zero or a negative pole.
  if (is_integer(x)) {
    *sign = is_zero(x) && sign_bit(x) ? -1 : 1;
    return deliver(result, raise_pole<double>(), cout_singularity);
  }
  *sign = gamma_is_negative(x) ? -1 : 1;
  return deliver(result, static_cast<double>(lgamma_of_negative(x)));
}

}  // namespace
}  // namespace lgamma_double

extern "C" cout_status __ocl_quib_dlgamma_cout_rare(const double* x, double* result) {
  const FullPrecision full_precision;
  // Filled in by lgamma_and_sign, but not passed on.
  int32_t sign;
  return lgamma_double::lgamma_and_sign(*x, result, &sign);
}

// Unlike lgamma, this computes at whatever precision the caller has set.
extern "C" cout_status __ocl_quib_dlgammar_cout_rare(const double* x, double* result,
                                                     int32_t* sign) {
  return lgamma_double::lgamma_and_sign(*x, result, sign);
}

}  // namespace quib::gamma
