// pow(x, y) and powr(x, y) = x^y. They differ in their special operands, and so in their callouts.
#include "pow/callouts.h"
#include "pow/double_power.h"
#include "pow/float_power.h"

namespace quib::pow {
namespace {

constexpr FloatPowerData __ocl_quib_spow_data = {
    .exp_polynomial = {0x1.0fb3fcp-7F, 0x1.570724p-5F, 0x1.555958p-3F, 0x1.fffe68p-2F,
                       0x1.fffffcp-1F, 1},
    .product_bound = 0x42819f00,  // 64.81
};

// For positive normal x and results within 2^+-93.5. Largest error found: 8.321 ulp.
template <auto Callout>
struct PowFloat {
  static constexpr auto callout = Callout;

  static FastPath<F32> compute(F32 x, F32 y) {
    const auto& c = opaque(__ocl_quib_spow_data);
    return float_power(x, split(y, c.split_factor), c);
  }
};

// For positive normal x and results within 2^+-1022. Largest error found: 1.409 ulp.
template <auto Callout>
struct PowDouble {
  static constexpr auto callout = Callout;

  static FastPath<F64, Mask32> compute(F64 x, F64 y) {
    auto [value, special] = double_power(x, y);
    return {.value = value, .special = special | reaches(y, 0x7f800000)};  // 2^1017
  }
};

}  // namespace

QUIB_EXPORT(powf, PowFloat<__ocl_quib_spow_cout_rare>);
QUIB_EXPORT(pow, PowDouble<__ocl_quib_dpow_cout_rare>);
QUIB_EXPORT(powrf, PowFloat<__ocl_quib_spowr_cout_rare>);
QUIB_EXPORT(powr, PowDouble<__ocl_quib_dpowr_cout_rare>);

}  // namespace quib::pow
