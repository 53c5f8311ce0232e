// cosh(x) = (e^x + e^-x) / 2, by the addition theorem of exp/hyperbolic.h on |x|.
#include "exp/callouts.h"
#include "exp/hyperbolic.h"
#include "exp/tables/hyperbolic.h"
#include "frame/export.h"

namespace quib::exp {
namespace {

// ---- float

// Largest error: 1.842 ulp, over every argument.
struct CoshFloat {
  static constexpr auto callout = __ocl_quib_scosh_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_ssinh_data);
    const auto [n, r] = reduce(abs(x), c.by_ln2);
    const auto [sinh, cosh] = at_multiple_of_ln2(n, c.half);
    return {.value = advance(cosh, sinh, r, c.series),
            .special = magnitude_bits(x) > c.special_bound};
  }
};

// Within 2^-13, relative, for |x| <= 87.68.
struct CoshFloatNative {
  static F32 compute(F32 x) {
    const auto& c = opaque(__ocl_quib_ssinh_native_data);
    const auto [n, r] = reduce(abs(x), c.by_ln2);
    const auto [sinh, cosh] = at_multiple_of_ln2(n, c.half);
    return advance(cosh, sinh, r, c);
  }
};

// ---- double

struct CoshDoubleData {
  Reduction<Row<double>> by_ln2_over_256 = {.inverse_step = 0x1.71547652b82fep8,
                                            .shifter = 0x1.8p52,
                                            .step_hi = 0x1.62e42fefcp-9,
                                            .step_lo = -0x1.c610ca86c3899p-45};
  HyperbolicSeries<double, 1, 2> series = {.odd = {0x1.5555570813e14p-3},
                                           .even = {0x1.55555cf16d299p-5, 0x1.ffffffffffdbdp-2}};
  Row<int32_t> special_bound = 0x40861d99;  // the last high word below 707.7002
};
constexpr CoshDoubleData __ocl_quib_dcosh_data;

// With u = (k + j/256) ln 2, one table of h(j) = 2^(j/256) / 2 is read from both ends:
//
//   e^u / 2 = 2^k h(j),   e^-u / 2 = 2^-(k + 1) h(256 - j).
//
// Largest error found: 1.536 ulp.
struct CoshDouble {
  static constexpr auto callout = __ocl_quib_dcosh_cout_rare;

  static FastPath<F64, Mask32> compute(F64 x) {
    const auto& c = opaque(__ocl_quib_dcosh_data);
    const auto [n, r] = reduce(abs(x), c.by_ln2_over_256);
    const auto [j, signed_exponent] = table_position<256>(n);
    const U64 exponent = signed_exponent & Format<double>::exponent_mask;
    const F64 rising = add_to_exponent(gather(half_powers_256, j), exponent);
    const F64 falling = subtract_from_exponent(gather(half_powers_256, U64(256) - j),
                                               exponent + as_exponent(U64(1)));
    return {.value = advance(rising + falling, rising - falling, r, c.series),
            .special = high_words(abs(x)) > c.special_bound};
  }
};

// As accurate, for |x| <= 708.39.
using CoshDoubleNative = WithoutCallout<CoshDouble>;

}  // namespace

QUIB_EXPORT(coshf, CoshFloat);
QUIB_EXPORT(cosh, CoshDouble);
QUIB_EXPORT_NATIVE(coshf, CoshFloatNative);
QUIB_EXPORT_NATIVE(cosh, CoshDoubleNative);

}  // namespace quib::exp
