// pown(x, n) = x^n: the power of |x|, with the sign of x for an odd n.
#include "pow/callouts.h"
#include "pow/double_power.h"
#include "pow/float_power.h"
#include "pow/integer_exponent.h"

namespace quib::pow {
namespace {

// The bound is tested on the product's high part. It leaves room for the low part, which must not
// take the result below 2^-126.
constexpr FloatPowerData __ocl_quib_spown_data = {
    .exp_polynomial = {0x1.12a1dep-7F, 0x1.57636cp-5F, 0x1.55538cp-3F, 0x1.fffd0ap-2F,
                       0x1.000002p0F, 0x1.000002p0F},
    .product_bound = 0x42ae9900,  // 87.299
};

// What n loses in becoming a float joins its low part. Largest error found: 8.188 ulp.
struct PownFloat {
  static constexpr auto callout = __ocl_quib_spown_cout_rare;
  static constexpr float floating_fill = 1;

  static FastPath<F32> compute(F32 x, I32 n) {
    const auto& c = opaque(__ocl_quib_spown_data);
    const F32 rounded = to_float(n);
    const F32 remainder = to_float(n - round_to_int(rounded));  // 2^31 wraps, and so comes right
    const auto [hi, lo] = split(rounded, c.split_factor);
    auto [power, special] = float_power(abs(x), {hi, lo + remainder}, c);

    // The polynomial's e^0 is one ulp above 1, but x^0 must be exact. A true mask is -1.
    const F32 magnitude = as<F32>(bits(power) + (n == 0).ones);
    return {.value = magnitude | sign_if_odd(x, n), .special = special};
  }
};

// Largest error found: 1.376 ulp.
struct PownDouble {
  static constexpr auto callout = __ocl_quib_dpown_cout_rare;
  static constexpr double floating_fill = 1;

  static FastPath<F64, Mask32> compute(F64 x, I32 n) {
    auto [magnitude, special] = double_power(abs(x), to_double(n));
    return {.value = magnitude | sign_if_odd(x, n), .special = special};
  }
};

}  // namespace

QUIB_EXPORT(pownf, PownFloat);
QUIB_EXPORT(pown, PownDouble);

}  // namespace quib::pow
