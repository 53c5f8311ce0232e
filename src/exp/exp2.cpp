// exp2(x) = 2^x. The reduction is exact, so the general grade is exact at the integers.
#include "exp/base2.h"
#include "exp/callouts.h"
#include "exp/exp2_sse41.h"
#include "frame/export.h"
#include "frame/tables/powers_128.h"

namespace quib::exp {
namespace {

// ---- float

struct Exp2FloatData {
  Base2Series<float, 6> series = {.shifter = 0x1.8p23F,
                                  .polynomial = {0x1.427918p-13F, 0x1.5ef4a2p-10F, 0x1.3b2c58p-7F,
                                                 0x1.c6af9ep-5F, 0x1.ebfbdep-3F, 0x1.62e43p-1F, 1}};
  Row<int32_t> special_bound = 0x42fc0000;  // 126
};
constexpr Exp2FloatData __ocl_quib_sexp2_data;

// Largest error: 2.844 ulp, over every argument.
struct Exp2Float {
  static constexpr auto callout = __ocl_quib_sexp2_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_sexp2_data);
    return {.value = two_to_the(x, c.series), .special = magnitude_bits(x) > c.special_bound};
  }
};

// Within 2^-12, relative, for |x| <= 126.
struct Exp2FloatNative {
  static F32 compute(F32 x) { return two_to_the(x, opaque(__ocl_quib_sexp2_native_data)); }
};

// ---- double

struct Exp2DoubleData {
  Row<double> shifter = 0x1.8p45;  // its last place is 1/128
  Row<double> polynomial[4] = {0x1.3b2ab5bb1268fp-7, 0x1.c6b09b180f045p-5, 0x1.ebfbdff82ca48p-3,
                               0x1.62e42fefa3685p-1};
  Row<int32_t> special_bound = 0x408fefff;  // the last high word below 1022
};
constexpr Exp2DoubleData __ocl_quib_dexp2_data;

// 2^x = 2^k * 2^(j/128) * (1 + r P(r)), with |r| <= 1/256. Largest error found: 1.643 ulp.
struct Exp2Double {
  static constexpr auto callout = __ocl_quib_dexp2_cout_rare;

  static FastPath<F64, Mask32> compute(F64 x) {
    const auto& c = opaque(__ocl_quib_dexp2_data);
    const auto [n, r] = reduce_exactly(x, c.shifter);
    const auto [power, exponent] = look_up(powers_128, n);
    return {.value = add_to_exponent(power + (r * power) * horner(r, c.polynomial), exponent),
            .special = high_words(abs(x)) > c.special_bound};
  }
};

constexpr Base2Series<double, 6> __ocl_quib_dexp2_native_data = {
    .shifter = 0x1.8p52,
    .polynomial = {0x1.41d3336b2ae61p-13, 0x1.5f456a8adf058p-10, 0x1.3b2dbbc0fe08ep-7,
                   0x1.c6aed4b950ae1p-5, 0x1.ebfbdadcb0ba8p-3, 0x1.62e430c7e923cp-1,
                   0x1.00000002615p0}};

// Within 2^-28, relative, for |x| < 1022.
struct Exp2DoubleNative {
  static F64 compute(F64 x) { return two_to_the(x, opaque(__ocl_quib_dexp2_native_data)); }
};

}  // namespace

QUIB_EXPORT(exp2f, Exp2Float);
QUIB_EXPORT(exp2, ReplacedOnSse41<2, Exp2DoubleSse41, Exp2Double>);
QUIB_EXPORT_NATIVE(exp2f, Exp2FloatNative);
QUIB_EXPORT_NATIVE(exp2, Exp2DoubleNative);

}  // namespace quib::exp
