// rsqrt x = 1 / sqrt x. For any estimate y it is y / sqrt(x y^2), and x y^2 is close to 1.
#include "frame/export.h"
#include "frame/fields.h"
#include "frame/roots/callouts.h"

namespace quib::roots {
namespace {

struct RsqrtFloatData {
  WordRange ordinary = positive_normals<float>;
  Row<float> one = 1;
  Row<uint32_t> nine_bits = 0xffff8000;
  Row<float> series[3] = {-0.3125, 0.375, -0.5};  // of ((1 + e)^(-1/2) - 1) / e
};
constexpr RsqrtFloatData __ocl_quib_sinvsqrt_data;

// The estimate is cut short so that its square is exact. Largest error: 0.985 ulp, over every
// argument, with some processors' estimates.
struct RsqrtFloat {
  static constexpr auto callout = __ocl_quib_sinvsqrt_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_sinvsqrt_data);
    const F32 y = rsqrt_estimate(x) & c.nine_bits;
    const F32 e = (y * y) * x - c.one;
    return {.value = horner(e, c.series) * e * y + y, .special = c.ordinary.excludes(x)};
  }
};

struct RsqrtFloatNative {
  static F32 compute(F32 x) { return rsqrt_estimate(x); }
};

struct EstimateData {
  Row<uint64_t> parity_and_fraction_mask = 0x001fffffffffffff;
  Row<uint64_t> exponent_mask = Format<double>::exponent_mask;
  Row<uint64_t> parity_mask = 0x0010000000000000;
  Row<uint64_t> float_bias = uint64_t{Format<float>::bias} << 52;
  Row<uint64_t> thrice_bias = uint64_t{3 * Format<double>::bias} << 52;
};

// The processor's estimate, for any positive normal double. With x = m * 4^k and 1 <= m < 4, it is
// taken on the leading bits of m, repacked as a float, and scaled by 2^-k.
F64 full_range_estimate(F64 x, const EstimateData& c) {
  constexpr int extra_bits = Format<double>::fraction_bits - Format<float>::fraction_bits;
  const U64 upper_binade = and_not<uint64_t>(c.parity_mask, bits(x));  // set if m >= 2
  const U64 m = (bits(x) & c.parity_and_fraction_mask) | (c.float_bias + upper_binade);
  const U64 scale = (c.thrice_bias + upper_binade - (bits(x) & c.exponent_mask)) >> 1;
  return to_double(rsqrt_estimate(as<F32>(low_words(m >> extra_bits)))) * as<F64>(scale);
}

struct RsqrtDoubleData {
  WordRange ordinary = positive_normals<double>;
  EstimateData estimate;
  Row<double> one = 1;
  Row<double> polynomial[4] = {  // ((1 - e)^(-1/2) - 1) / e
      0x1.1800032338cbbp-2, 0x1.40000b13001d9p-2, 0x1.80000000000f6p-2, 0x1.ffffffffffe71p-2};
  Row<uint64_t> upper_26_bits = 0xfffffffff8000000;
};
constexpr RsqrtDoubleData __ocl_quib_dinvsqrt_data;

// Largest error found: 0.529 ulp.
struct RsqrtDouble {
  static constexpr auto callout = __ocl_quib_dinvsqrt_cout_rare;

  static FastPath<F64, Mask32> compute(F64 x) {
    const auto& c = opaque(__ocl_quib_dinvsqrt_data);
    const F64 y = full_range_estimate(x, c.estimate);
    const auto [hi, lo] = split_by_mask(x, c.upper_26_bits);
    const F64 e = (c.one - hi * (y * y)) - lo * (y * y);
    return {.value = horner(e, c.polynomial) * e * y + y, .special = c.ordinary.excludes(x)};
  }
};

struct RsqrtDoubleNativeData {
  EstimateData estimate;
  Row<double> one = 1;
  Row<double> polynomial[3] = {  // (1 - e)^(-1/2)
      0x1.80000c4cd9197p-2, 0x1.000004379adb7p-1, 0x1.fffffffffff4fp-1};
};
constexpr RsqrtDoubleNativeData __ocl_quib_dinvsqrt_native_data;

// Within 2^-32, relative.
struct RsqrtDoubleNative {
  static F64 compute(F64 x) {
    const auto& c = opaque(__ocl_quib_dinvsqrt_native_data);
    const F64 y = full_range_estimate(x, c.estimate);
    return horner(c.one - (y * y) * x, c.polynomial) * y;
  }
};

}  // namespace

QUIB_EXPORT(rsqrtf, RsqrtFloat);
QUIB_EXPORT(rsqrt, RsqrtDouble);
QUIB_EXPORT_NATIVE(rsqrtf, RsqrtFloatNative);
QUIB_EXPORT_NATIVE(rsqrt, RsqrtDoubleNative);

}  // namespace quib::roots
