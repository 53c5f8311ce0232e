// exp10(x) = 10^x.
#include "exp/base2.h"
#include "exp/callouts.h"
#include "exp/tables/powers.h"
#include "frame/export.h"
#include "frame/tables/powers_128.h"

namespace quib::exp {
namespace {

// ---- float

struct Exp10FloatData {
  Reduction<Row<float>> by_log2_over_512 = {.inverse_step = 0x1.a934fp10F,
                                            .shifter = 0x1.8p23F,
                                            .step_hi = 0x1.34p-11F,
                                            .step_lo = 0x1.04d428p-21F};
  Row<float> slope = 0x1.26bb1ap1F;
  Row<float> offset = 0x1.ebfbd4p-24F;
  Row<int32_t> tiny_bound = 0x31ffffff;     // just below 2^-27
  Row<int32_t> special_bound = 0x4217b818;  // 37.92978, just below 126 log 2
};
constexpr Exp10FloatData __ocl_quib_sexp10_data;

// 10^x = 2^k * 2^(j/512) * 10^r, with |r| <= log 2 / 1024, where a straight line will do for 10^r.
// Its offset centres the error. Tiny arguments go without it, so that exp10(0) is exact. Largest
// error: 2.922 ulp, over every argument.
struct Exp10Float {
  static constexpr auto callout = __ocl_quib_sexp10_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_sexp10_data);
    const auto [n, r] = reduce(x, c.by_log2_over_512);
    const F32 rise = r * c.slope;
    const auto [power, exponent] = look_up(float_powers_512, n);
    const F32 growth = rise + where(magnitude_bits(x) > c.tiny_bound, c.offset);
    return {.value = add_to_exponent(growth * power + power, exponent),
            .special = magnitude_bits(x) > c.special_bound};
  }
};

struct Exp10FloatNativeData {
  Row<float> log2_of_10 = 0x1.a934fp1F;
  Base2Series<float, 3> series = __ocl_quib_sexp2_native_data;
};
constexpr Exp10FloatNativeData __ocl_quib_sexp10_native_data;

// Within 2^-12, relative, for |x| <= 37.92978.
struct Exp10FloatNative {
  static F32 compute(F32 x) {
    const auto& c = opaque(__ocl_quib_sexp10_native_data);
    return two_to_the(x * c.log2_of_10, c.series);
  }
};

// ---- double

struct Exp10DoubleData {
  Reduction<Row<double>> by_log2_over_128 = {.inverse_step = 0x1.a934f0979a371p8,
                                             .shifter = 0x1.88p52,
                                             .step_hi = 0x1.3441350ap-9,
                                             .step_lo = -0x1.0c0219dc1da99p-46};
  Row<double> polynomial[5] = {0x1.144c03efafb54p-1, 0x1.2bd767584db59p0, 0x1.0470591ccea8bp1,
                               0x1.53524c73ce8e3p1, 0x1.26bb1bbb55516p1};
  Row<int32_t> special_bound = 0x40733a70;  // the last high word below 307.6526
};
constexpr Exp10DoubleData __ocl_quib_dexp10_data;

// 10^x = 2^k * 2^(j/128) * (1 + r P(r)), with |r| <= log 2 / 256. Largest error found: 1.219 ulp.
struct Exp10Double {
  static constexpr auto callout = __ocl_quib_dexp10_cout_rare;

  static FastPath<F64, Mask32> compute(F64 x) {
    const auto& c = opaque(__ocl_quib_dexp10_data);
    const auto [n, r] = reduce(x, c.by_log2_over_128);
    const auto [power, exponent] = look_up(powers_128, n);
    const F64 scale = add_to_exponent(power, exponent);
    return {.value = scale * (horner(r, c.polynomial) * r) + scale,
            .special = high_words(abs(x)) > c.special_bound};
  }
};

struct Exp10DoubleNativeData {
  Row<double> log2_of_10 = 0x1.a934f0979a371p1;
  Base2Series<double, 6> series = {
      .shifter = 0x1.88p52,
      .polynomial = {0x1.41d33368291c7p-13, 0x1.5f456a8c99bd5p-10, 0x1.3b2dbbc1073afp-7,
                     0x1.c6aed4b94d44ap-5, 0x1.ebfbdadcb0a4dp-3, 0x1.62e430c7e9264p-1,
                     0x1.0000000261501p0}};
};
constexpr Exp10DoubleNativeData __ocl_quib_dexp10_native_data;

// Within 2^-28, relative, for |x| < 307.6526.
struct Exp10DoubleNative {
  static F64 compute(F64 x) {
    const auto& c = opaque(__ocl_quib_dexp10_native_data);
    return two_to_the(x * c.log2_of_10, c.series);
  }
};

}  // namespace

QUIB_EXPORT(exp10f, Exp10Float);
QUIB_EXPORT(exp10, Exp10Double);
QUIB_EXPORT_NATIVE(exp10f, Exp10FloatNative);
QUIB_EXPORT_NATIVE(exp10, Exp10DoubleNative);

}  // namespace quib::exp
