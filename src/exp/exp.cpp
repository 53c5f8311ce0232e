// exp(x) = e^x.
//
// Each kernel splits x into a multiple of ln 2, or of a fraction of it, and a small remainder r, as
// exp/reduction.h explains. The power of two is then an integer addition, which is right while the
// result is normal. The general grade leaves the other lanes to its callout; the native grade lets
// the exponent wrap.
#include "exp/callouts.h"
#include "exp/exp_sse41.h"
#include "exp/reduction.h"
#include "exp/tables/powers.h"
#include "frame/export.h"

namespace quib::exp {
namespace {

// ---- float

struct ExpFloatData {
  Reduction<Row<float>> by_ln2 = float_reduction_by_ln2<Row<float>>;
  Row<float> polynomial[6] = {0x1.0fb3fcp-7F, 0x1.570724p-5F, 0x1.555958p-3F,
                              0x1.fffe68p-2F, 0x1.fffffcp-1F, 1};
  Row<int32_t> special_bound = 0x42aeac4f;  // 87.33654, just below 126 ln 2
};
constexpr ExpFloatData __ocl_quib_sexp_data;

// e^x = 2^n * e^r, with n = round(x / ln 2) and |r| <= ln 2 / 2. Largest error: 2.933 ulp,
// over every argument.
struct ExpFloat {
  static constexpr auto callout = __ocl_quib_sexp_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_sexp_data);
    const auto [n, r] = reduce(x, c.by_ln2);
    return {.value = add_to_exponent(horner(r, c.polynomial), as_exponent(n)),
            .special = magnitude_bits(x) > c.special_bound};
  }
};

struct ExpFloatNativeData {
  Row<float> inverse_ln2 = 0x1.715476p0F;
  Row<float> shifter = 0x1.8p23F;
  Row<float> ln2 = 0x1.62e43p-1F;
  Row<float> polynomial[4] = {0x1.52c758p-3F, 0x1.01e5acp-1F, 0x1.0007bcp0F, 1};
};
constexpr ExpFloatNativeData __ocl_quib_sexp_native_data;

// The same with a cubic, and with ln 2 in one piece. Within 2^-12, relative, for |x| <= 87.33654.
struct ExpFloatNative {
  static F32 compute(F32 x) {
    const auto& c = opaque(__ocl_quib_sexp_native_data);
    const auto [n, pattern] = round_with_shifter(x * c.inverse_ln2, c.shifter);
    return add_to_exponent(horner(x - n * c.ln2, c.polynomial), as_exponent(pattern));
  }
};

// ---- double
//
// Both polynomials are scaled to a leading coefficient of 1, which saves a multiplication, and the
// tables are divided by the same factor.

struct ExpDoubleData {
  Reduction<Row<double>> by_ln2_over_1024 = {.inverse_step = 0x1.71547652b82fep10,
                                             .shifter = 0x1.8p52,
                                             .step_hi = 0x1.62e42fecp-11,
                                             .step_lo = 0x1.d1cf79abc9e3bp-42};
  Row<double> quadratic = 0x1.8000002503ecdp1;
  Row<double> linear = 0x1.7fffffe3ca7bp2;
  Row<double> constant = 0x1.7fffffe3ca7afp2;
  Row<uint64_t> above_tiny = bits(0x1p-54) + 1;
  Row<int32_t> special_bound = 0x4086232a;  // the last high word below 708.396
};
constexpr ExpDoubleData __ocl_quib_dexp_data;

// e^x = 2^k * (2^(j/1024) / 6) * 6 e^r, with |r| <= ln 2 / 2048 and 6 e^r close to
// r^3 + 3 r^2 + 6 r + 6. Largest error found: 2.636 ulp.
struct ExpDouble {
  static constexpr auto callout = __ocl_quib_dexp_cout_rare;

  static FastPath<F64, Mask32> compute(F64 x) {
    const auto& c = opaque(__ocl_quib_dexp_data);
    const auto [n, r] = reduce(x, c.by_ln2_over_1024);
    const auto [power, exponent] = look_up(scaled_powers_1024, n);
    const F64 product = power * horner(r, r + c.quadratic, c.linear, c.constant);

    // For |x| <= 2^-54 the product is the double just below 1, and exp(0) has to be exact.
    const U64 one_if_tiny = (bits(abs(x)) - c.above_tiny) >> 63;
    return {.value = as<F64>(bits(product) + (exponent + one_if_tiny)),
            .special = high_words(abs(x)) > c.special_bound};
  }
};

struct ExpDoubleNativeData {
  Row<double> inverse_step = 0x1.71547652b82fep6;  // 64 / ln 2
  Row<double> shifter = 0x1.8p52;
  Row<double> linear = 0x1.7154fb6857607p7;
  Row<double> constant = 0x1.0a6a6c7c54f24p14;
  Row<double> one = 1;
  Row<uint64_t> lift = uint64_t{64} << 52;
};
constexpr ExpDoubleNativeData __ocl_quib_dexp_native_data;

// e^x = 2^k * 2^(j/64) * 2^(f/64), with |f| <= 1/2 and a quadratic in f. Within 2^-27, relative,
// for |x| < 708.396.
struct ExpDoubleNative {
  static F64 compute(F64 x) {
    const auto& c = opaque(__ocl_quib_dexp_native_data);
    const auto [n, f] = reduce_exactly(x * c.inverse_step, c.shifter);
    const auto [power, exponent] = look_up(scaled_powers_64, n);
    const F64 polynomial = horner(f, f + c.linear, c.constant);

    // The entries are near 2^-14, so 2^k times an entry would leave the normal range before e^x
    // does. For a negative x, a factor of 2^64 moves there from the polynomial.
    const U64 lift = where(sign_bit(x), c.lift);
    return add_to_exponent(power, exponent + lift) *
           (polynomial * subtract_from_exponent(c.one, lift));
  }
};

}  // namespace

QUIB_EXPORT(expf, ExpFloat);
QUIB_EXPORT(exp, ReplacedOnSse41<2, ExpDoubleSse41, ExpDouble>);
QUIB_EXPORT_NATIVE(expf, ExpFloatNative);
QUIB_EXPORT_NATIVE(exp, ExpDoubleNative);

}  // namespace quib::exp
