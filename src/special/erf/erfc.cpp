// erfc x = erfcx(x) * e^(-x^2) for x >= 0, and 2 - erfc(-x) below. The scaled function erfcx falls
// only like 1 / x, so four polynomials to a binade hold it.
//
// Both precisions compute in double, and the native grade is the fast path alone.
#include "frame/export.h"
#include "frame/ordered.h"
#include "frame/tables/powers_128.h"
#include "special/erf/callouts.h"
#include "special/erf/tables/erfcx_pieces.h"

namespace quib::erf {
namespace {

struct ErfcData {
  Row<uint64_t> sign_mask = Format<double>::sign_mask;
  Row<uint64_t> magnitude_mask = Format<double>::magnitude_mask;
  Row<uint64_t> head_mask = 0xfffffffff8000000;      // 26 bits
  Row<double> steps_per_unit = 0x1.71547652b82fep7;  // a step is ln 2 / 128
  Row<double> step_hi = 0x1.62e43p-8;
  Row<double> step_lo = -0x1.05c610ca86c39p-36;
  Row<double> shifter = 0x1.8p52;
  Row<double> taylor[5] = {0x1.1111111111111p-7, 0x1.5555555555555p-5, 0x1.5555555555555p-3, 0.5,
                           1};
  Row<uint64_t> index_mask = 127;
  Row<uint64_t> bias = bits(0x1p154);
  Row<uint64_t> exponent_mask = Format<double>::exponent_mask;
  Row<double> scale_back = 0x1p-154;
  Intervals<double, 4> intervals = erfcx_intervals;
  Row<int32_t> special_bound = static_cast<int32_t>(high_word(erfcx_end)) - 1;
  Row<int32_t> float_special_bound = 0x4120ddf7;  // the float below 10.054192
};
constexpr ErfcData __ocl_quib_derfc_data;

// -a^2, with 26 bits in the high part.
HiLo<F64> minus_square(F64 a, const ErfcData& c) {
  const auto [a_hi, a_lo] = split_by_mask(a, c.head_mask);
  const F64 cross = a_lo * (a_hi + a);
  const auto [hi, lo] = split_by_mask((a_hi * a_hi) | c.sign_mask, opaque(c).head_mask);
  return {hi, lo - cross};
}

struct Scaled {
  F64 significand;
  F64 power;
};

// e^y = 2^(j/128) * e^r * 2^k, with 128 k + j = round(128 y / ln 2). The power is built 2^154 times
// too large and scaled back, so that it underflows gradually. Its exponent field wraps below
// k = -1177, that is from |x| = 28.56286 on.
Scaled exponential(HiLo<F64> y, const ErfcData& c) {
  const auto [n, pattern] = round_with_shifter(y.hi * c.steps_per_unit, c.shifter);
  const F64 r = ((y.hi - n * c.step_hi) - n * c.step_lo) + y.lo;
  const F64 expm1 = horner(r, c.taylor) * r;
  const F64 root = gather(powers_128, pattern & c.index_mask);
  const U64 power = ((pattern << (52 - 7)) + c.bias) & c.exponent_mask;
  return {root * expm1 + root, as<F64>(power) * c.scale_back};
}

// Largest error found: 3.784 ulp, near x = 18.71, where the row of erfcx is 0.8 * 2^-53 off and
// the result lies just below a power of two. A NaN comes out by way of the polynomial, whole but
// for its sign.
struct ErfcDoubleNative {
  static F64 compute(F64 x) {
    const auto& c = opaque(__ocl_quib_derfc_data);
    const F64 a = x & c.magnitude_mask;
    const F64 erfcx = evaluate_pieces(erfcx_pieces, c.intervals.find(a), a);
    const auto [significand, power] = exponential(minus_square(a, c), c);
    const F64 sign = x & opaque(c).sign_mask;
    const F64 two_if_negative = as<F64>(bits(sign) >> 1);
    return multiply_in_order(erfcx, significand) * (power | sign) + two_if_negative;
  }
};

struct ErfcDouble {
  static constexpr auto callout = __ocl_quib_derfc_cout_rare;

  static FastPath<F64, Mask32> compute(F64 x) {
    const auto& c = opaque(__ocl_quib_derfc_data);
    return {.value = ErfcDoubleNative::compute(x),
            .special = high_words(x & c.magnitude_mask) > c.special_bound};
  }
};

// The double result, rounded once more: 0.5 ulp. Widths 1 and 2 need only one register of doubles.
template <int Width>
struct ErfcFloatNative {
  static F32 low_lanes(F32 x) { return to_float(ErfcDoubleNative::compute(to_double(x))); }

  static F32 compute(F32 x) {
    const F32 low = low_lanes(x);
    return Width <= 2 ? low : low_halves(low, low_lanes(high_halves(x, x)));
  }
};

template <int Width>
struct ErfcFloat {
  static constexpr auto callout = __ocl_quib_serfc_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_derfc_data);
    return {.value = ErfcFloatNative<Width>::compute(x),
            .special = magnitude_bits(x) > c.float_special_bound};
  }
};

template <template <int> class Kernel>
struct ByWidth {
  template <int Width>
  using AtWidth = Kernel<Width>;
};

}  // namespace

QUIB_EXPORT(erfcf, ByWidth<ErfcFloat>);
QUIB_EXPORT(erfc, ErfcDouble);
QUIB_EXPORT_NATIVE(erfcf, ByWidth<ErfcFloatNative>);
QUIB_EXPORT_NATIVE(erfc, ErfcDoubleNative);

}  // namespace quib::erf
