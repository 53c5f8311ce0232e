// ln|Γ(x)| of a float, computed on the x87 unit at the caller's precision. Largest error:
// 0.510 ulp, over every argument.
#include "special/gamma/callouts.h"
#include "special/gamma/float_rounding.h"
#include "special/gamma/lgamma_float_pieces.h"
#include "special/gamma/log_double.h"
#include "special/gamma/negative_axis.h"
#include "special/gamma/stirling.h"

namespace quib::gamma {
namespace lgamma_float {
namespace {

constexpr float overflow_boundary = f32(0x7c44af8e);  // 4.085e36
constexpr double _PBIG = 0x1.fffff7f7fffffp1016;      // overflows when squared

// From here on, Stirling's series needs no term in 1 / x.
constexpr float stirling_boundary = 8192;

// Around the left and the right root in (-3, -2) and (-4, -3), with a cubic in the distance from
// each centre. No float comes close enough to the further roots to need one.
constexpr RootInterval _LRIB[] = {
    {-0x1.5fb43a9328a1dp1, -0x1.5fb410a1bd901p1, -0x1.5fb3e6b0527e5p1},
    {-0x1.fa47bd0d6f455p1, -0x1.fa471547c2fe5p1, -0x1.fa45d80000000p1},
};
constexpr RootInterval _RRIB[] = {
    {-0x1.3a7ff3517a988p1, -0x1.3a7fc9600f86cp1, -0x1.3a7f9f6ea4750p1},
    {-0x1.926105bb50acbp1, -0x1.9260dbc9e59afp1, -0x1.9260b1d87a893p1},
};
constexpr double _LRP[][4] = {
    {-0x1.4185ac31314ffp4, 0x1.3267f3c28dfe3p3, -0x1.ea12da904b194p0, 0x1.8fb8530ba7689p-53},
    {-0x1.d25359e70c888p11, 0x1.f76deaea1b8c6p7, -0x1.4b99d966c5644p4, -0x1.ddc0336980b58p-52},
};
constexpr double _RRP[][4] = {
    {0x1.694a6058d9592p0, 0x1.36eebb003a92bp2, 0x1.83fe966af5360p0, 0x1.0323b6d1fe86dp-54},
    {0x1.c11371268da38p6, 0x1.9d4d2977d2c23p4, 0x1.f20a65f2fac62p2, 0x1.e9605e3ae7a62p-50},
};

// ln(sin(πt) / (πt)) = _S02 t^2 + _S04 t^4 + ..., for |t| <= 1/2.
constexpr double _S02 = -0x1.a51a662480e35p0;
constexpr double _S04 = -0x1.15132555c9eddp-1;
constexpr double _S06 = -0x1.5b3f19f7a341fp-2;
constexpr double _S08 = -0x1.013f6e1b86c4fp-2;
constexpr double _S10 = -0x1.93e08c9ee284bp-3;
constexpr double _S12 = -0x1.86a0d5252e778p-3;
constexpr double _S14 = -0x1.4452cc28e15a9p-5;
constexpr double _S16 = -0x1.58731a486e820p-2;

Extended lgamma_of_positive(float x) {
  const Extended z = x;
  if (x >= stirling_boundary) {
    return ((z - 0.5) * own_log(x) - z) + _LN_SQRT_TWO_PI;
  }
  if (x > 2 && x < 4) {
    return lgamma_from_two_to_four(z);
  }
  if (x < 1) {
    return own_lgammaf_pos(1 + z) - own_log(x);
  }
  return x == 1 ? 0 : own_lgammaf_pos(z);
}

// ln|Γ(x)| = -ln|x| - ln Γ(|x|) - ln(sin(πt) / (πt)) - ln|t|, with t the distance to a pole.
Extended by_reflection(float x) {
  const float a = -x;
  const float t = abs(a - round_with_shifter(a, shifter).rounded);
  const Extended u = Extended{t} * t;
  const Extended log_a = own_log(a);
  if (a < stirling_boundary) {
    const Extended v = u * u;
    const Extended log_sinc =
        horner(v, _S14, _S10, _S06, _S02) * u + horner(v, _S16, _S12, _S08, _S04) * v;
    return ((-log_a - own_lgammaf_pos(a)) - log_sinc) - own_log(t);
  }
  const Extended log_sinc = horner(u, _S16, _S14, _S12, _S10, _S08, _S06, _S04, _S02) * u;
  return ((((x - 0.5L) * log_a - _LN_SQRT_TWO_PI) - x) - log_sinc) - own_log(t);
}

Extended lgamma_of_negative(float x) {
  if (x <= -9) {
    return by_reflection(x);
  }
  if (x < -2 && x > -4) {
    const int i = root_row(x);
    if (_LRIB[i].contains(x)) {
      return horner(Extended{x} - _LRIB[i].centre, _LRP[i]);
    }
    if (_RRIB[i].contains(x)) {
      return horner(Extended{x} - _RRIB[i].centre, _RRP[i]);
    }
  }
  const auto [z, product] = step_up_to_one(x);
  return own_lgammaf_pos(z) - own_log(static_cast<double>(abs(product)));
}

[[gnu::flatten, gnu::noinline]] cout_status lgamma_and_sign(float x, float* result, int32_t* sign) {
  *sign = 1;
  if (!is_finite(x)) {
    return deliver(result, x * x);
  }
  if (x >= overflow_boundary) {
    return deliver(result, static_cast<float>(at_run_time(_PBIG) * _PBIG), cout_overflow);
  }
  if (x > 0) {
    return deliver(result, static_cast<float>(lgamma_of_positive(x)));
  }
  if (x == own_nearbyintf(x)) {
    *sign = is_zero(x) && sign_bit(x) ? -1 : 1;
    return deliver(result, raise_pole<float>(), cout_singularity);
  }
  *sign = static_cast<int32_t>(own_ceilf(x)) % 2 == 0 ? -1 : 1;
  return deliver(result, static_cast<float>(lgamma_of_negative(x)));
}

}  // namespace
}  // namespace lgamma_float

extern "C" cout_status __ocl_quib_slgamma_cout_rare(const float* x, float* result) {
  int32_t sign;
  return lgamma_float::lgamma_and_sign(*x, result, &sign);
}

extern "C" cout_status __ocl_quib_slgammar_cout_rare(const float* x, float* result, int32_t* sign) {
  return lgamma_float::lgamma_and_sign(*x, result, sign);
}

}  // namespace quib::gamma
