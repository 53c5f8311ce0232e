// sinh(x) = (e^x - e^-x) / 2, by the addition theorem of exp/hyperbolic.h on |x|.
#include "exp/callouts.h"
#include "exp/hyperbolic.h"
#include "exp/tables/hyperbolic.h"
#include "frame/export.h"

namespace quib::exp {
namespace {

// ---- float

// Largest error: 2.024 ulp, over every argument.
struct SinhFloat {
  static constexpr auto callout = __ocl_quib_ssinh_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_ssinh_data);
    const auto [n, r] = reduce(abs(x), c.by_ln2);
    const auto [sinh, cosh] = at_multiple_of_ln2(n, c.half);
    return {.value = advance(sinh, cosh, r, c.series) | sign_of(x),
            .special = magnitude_bits(x) > c.special_bound};
  }
};

// Within 2^-13, relative, for |x| <= 87.68 unless x is subnormal.
struct SinhFloatNative {
  static F32 compute(F32 x) {
    const auto& c = opaque(__ocl_quib_ssinh_native_data);
    const auto [n, r] = reduce(abs(x), c.by_ln2);
    const auto [sinh, cosh] = at_multiple_of_ln2(n, c.half);
    return advance(sinh, cosh, r, c) | sign_of(x);
  }
};

// ---- double

struct SinhDoubleData {
  Reduction<Row<double>> by_ln2_over_128 = {.inverse_step = 0x1.71547652b82fep7,
                                            .shifter = 0x1.8p52,
                                            .step_hi = 0x1.62e42fefap-8,
                                            .step_lo = 0x1.cf79abc9e3b3ap-47};
  HyperbolicSeries<double, 2, 2> series = {.odd = {0x1.111115712f425p-7, 0x1.55555555554adp-3},
                                           .even = {0x1.55555cf16d299p-5, 0x1.ffffffffffdbdp-2}};
  Row<int32_t> special_bound = 0x40861d99;  // the last high word below 707.7002
};
constexpr SinhDoubleData __ocl_quib_dsinh_data;

// With u = k ln 2 + v and v = j ln 2 / 128, the table has sinh v and h = e^-v / 2, and
//
//   sinh u = 2^k sinh v + (2^k h - 2^-k h).
//
// For k = 0, where the difference of two exponentials would cancel, this is the entry itself.
// Largest error found: 2.393 ulp.
struct SinhDouble {
  static constexpr auto callout = __ocl_quib_dsinh_cout_rare;

  static FastPath<F64, Mask32> compute(F64 x) {
    const auto& c = opaque(__ocl_quib_dsinh_data);
    const auto [n, r] = reduce(abs(x), c.by_ln2_over_128);
    const auto [j, exponent] = table_position<128>(n);
    const auto [sinh_v, h] = Entries(sinh_points_128, j).adjacent<2>(&SinhPoint::sinh);

    // For j = 0 this is not zero, but it is too small to count.
    const F64 scaled_sinh = add_to_exponent(sinh_v, exponent);
    const F64 rising = add_to_exponent(h, exponent);
    const F64 falling = subtract_from_exponent(h, exponent);
    const F64 sinh = scaled_sinh + (rising - falling);
    const F64 cosh = scaled_sinh + (rising + falling);
    return {.value = advance(sinh, cosh, r, c.series) | sign_of(x),
            .special = high_words(abs(x)) > c.special_bound};
  }
};

// As accurate, for |x| <= 708.39.
using SinhDoubleNative = WithoutCallout<SinhDouble>;

}  // namespace

QUIB_EXPORT(sinhf, SinhFloat);
QUIB_EXPORT(sinh, SinhDouble);
QUIB_EXPORT_NATIVE(sinhf, SinhFloatNative);
QUIB_EXPORT_NATIVE(sinh, SinhDoubleNative);

}  // namespace quib::exp
