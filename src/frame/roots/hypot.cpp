// hypot(x, y) = sqrt s, with s = x^2 + y^2. The fast paths take the sums from about 2^-67 to 2^66,
// where nothing that matters has overflowed or underflowed.
#include "frame/export.h"
#include "frame/fields.h"
#include "frame/roots/callouts.h"
#include "frame/roots/square_root.h"

namespace quib::roots {
namespace {

struct HypotFloatData {
  Row<float> half = 0.5;
  WordRange ordinary = {top_word(0x1.6p-67F), top_word(0x1.4p66F) + 1};
};
constexpr HypotFloatData __ocl_quib_shypot_data;

// Largest error found: 1.351 ulp, with some processors' estimates.
struct HypotFloat {
  static constexpr auto callout = __ocl_quib_shypot_cout_rare;

  static FastPath<F32> compute(F32 x, F32 y) {
    const auto& c = opaque(__ocl_quib_shypot_data);
    const F32 s = x * x + y * y;
    return {.value = refined_sqrt(s, c.half), .special = c.ordinary.excludes(s)};
  }
};

// Within 2^-11, relative, while s is normal.
struct HypotFloatNative {
  static F32 compute(F32 x, F32 y) {
    const F32 s = x * x + y * y;
    return s * rsqrt_estimate(s);
  }
};

template <int Terms>
struct HypotDoubleData {
  Row<double> series[Terms];  // of ((1 + e)^(-1/2) - 1) / e
  Row<double> one = 1;
  WordRange ordinary = {top_word(0x1p-67), top_word(0x1p66) + 1};
};
constexpr HypotDoubleData<4> __ocl_quib_dhypot_data = {{0.2734375, -0.3125, 0.375, -0.5}};
constexpr HypotDoubleData<2> __ocl_quib_dhypot_native_data = {{0.375, -0.5}};

// sqrt s = s w * (1 + e)^(-1/2), for the estimate w of 1 / sqrt s and e = s w^2 - 1.
template <int Terms>
F64 sqrt_by_series(F64 s, const HypotDoubleData<Terms>& c) {
  const F64 w = rsqrt_estimate(s);
  const F64 e = (w * w) * s - c.one;
  return s * w + (horner(e, c.series) * e * w) * s;
}

// Largest error found: 2.049 ulp, with some processors' estimates.
struct HypotDouble {
  static constexpr auto callout = __ocl_quib_dhypot_cout_rare;

  static FastPath<F64, Mask32> compute(F64 x, F64 y) {
    const auto& c = opaque(__ocl_quib_dhypot_data);
    const F64 s = x * x + y * y;
    return {.value = sqrt_by_series(s, c), .special = c.ordinary.excludes(s)};
  }
};

// Within 2^-32, relative, while s is a normal float.
struct HypotDoubleNative {
  static F64 compute(F64 x, F64 y) {
    return sqrt_by_series(x * x + y * y, opaque(__ocl_quib_dhypot_native_data));
  }
};

}  // namespace

QUIB_EXPORT(hypotf, HypotFloat);
QUIB_EXPORT(hypot, HypotDouble);
QUIB_EXPORT_NATIVE(hypotf, HypotFloatNative);
QUIB_EXPORT_NATIVE(hypot, HypotDoubleNative);

}  // namespace quib::roots
