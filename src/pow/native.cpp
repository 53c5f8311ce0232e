// The native grade of the four powers: e^(y * ln x) by one formula, with no special operands.
//
// The logarithm reads any bits as a normal number, so a zero is 2^-127 or 2^-1023. The power of two
// is added into the exponent field, and wraps once the result leaves the normal range.
#include "pow/coarse_power.h"
#include "pow/integer_exponent.h"

namespace quib::pow {
namespace {

struct NativeFloatData {
  Row<uint32_t> two_thirds = bits(0x1.555556p-1F);
  Row<float> one = 1;
  Row<float> log_polynomial[6] = {0x1.566a18p-3F,  -0x1.84968cp-3F, 0x1.96c58p-3F,
                                  -0x1.fe1e1ep-3F, 0x1.555a06p-2F,  -0.5F};
  Row<float> ln2_hi = 0x1.62e4p-1F;
  Row<float> ln2_lo = 0x1.7f7d1cp-20F;
  Row<float> inverse_ln2 = 0x1.715476p0F;
  Row<float> shifter = 0x1.8p23F;
  Row<float> ln2 = 0x1.62e43p-1F;
  Row<float> exp_polynomial[4];
};

// Of pow and powr: e^0 is exactly 1.
constexpr NativeFloatData __ocl_quib_spow_native_data = {
    .exp_polynomial = {0x1.52c758p-3F, 0x1.01e5acp-1F, 0x1.0007bcp0F, 1}};

// Of pown and rootn.
constexpr NativeFloatData __ocl_quib_spown_native_data = {
    .exp_polynomial = {0x1.586b3ep-3F, 0x1.02926ap-1F, 0x1.fff816p-1F, 0x1.fff61ap-1F}};

// ln x = k ln 2 + ln(1 + r), with |r| <= 1/3. Then e^z = 2^n * e^(z - n ln 2), by a cubic.
F32 short_power(F32 x, F32 y, const NativeFloatData& c) {
  const U32 offset = bits(x) - c.two_thirds;
  const F32 k = to_float(signed_bits(offset) >> 23);
  const F32 r = as<F32>((offset & Format<float>::fraction_mask) + c.two_thirds) - c.one;
  const F32 log1p = (horner(r, c.log_polynomial) * r) * r + r;
  const F32 z = (k * c.ln2_hi + (k * c.ln2_lo + log1p)) * y;
  const auto [n, pattern] = round_with_shifter(z * c.inverse_ln2, c.shifter);
  return add_to_exponent(horner(z - n * c.ln2, c.exp_polynomial), as_exponent(pattern));
}

// Largest relative error found in the float kernels: 2^-11.3, at the ends of the range, for bases
// at the ends of the logarithm's interval.
struct PowFloatNative {
  static F32 compute(F32 x, F32 y) {
    return short_power(x, y, opaque(__ocl_quib_spow_native_data));
  }
};

struct PownFloatNative {
  static constexpr float floating_fill = 1;

  static F32 compute(F32 x, I32 n) {
    const auto& c = opaque(__ocl_quib_spown_native_data);
    return short_power(abs(x), to_float(n), c) | sign_if_odd(x, n);
  }
};

struct RootnFloatNative {
  static constexpr float floating_fill = 1;

  static F32 compute(F32 x, I32 n) {
    const auto& c = opaque(__ocl_quib_spown_native_data);
    return short_power(abs(x), c.one / to_float(n), c) | sign_if_odd(x, n);
  }
};

// Largest relative errors found in the double kernels: 2^-27.0 for |y| <= 100, and 2^-21.9 for
// any y.
struct PowDoubleNative {
  static F64 compute(F64 x, F64 y) { return coarse_power(x, y); }
};

struct PownDoubleNative {
  static constexpr double floating_fill = 1;

  static F64 compute(F64 x, I32 n) {
    return coarse_power(abs(x), to_double(n)) | sign_if_odd(x, n);
  }
};

struct RootnDoubleNative {
  static constexpr double floating_fill = 1;

  static F64 compute(F64 x, I32 n) {
    const auto& c = opaque(__ocl_quib_dpow_native_data);
    return coarse_power(abs(x), c.one / to_double(n)) | sign_if_odd(x, n);
  }
};

}  // namespace

QUIB_EXPORT_NATIVE(powf, PowFloatNative);
QUIB_EXPORT_NATIVE(powrf, PowFloatNative);
QUIB_EXPORT_NATIVE(pownf, PownFloatNative);
QUIB_EXPORT_NATIVE(rootnf, RootnFloatNative);
QUIB_EXPORT_NATIVE(pow, PowDoubleNative);
QUIB_EXPORT_NATIVE(powr, PowDoubleNative);
QUIB_EXPORT_NATIVE(pown, PownDoubleNative);
QUIB_EXPORT_NATIVE(rootn, RootnDoubleNative);

}  // namespace quib::pow
