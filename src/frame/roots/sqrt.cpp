// sqrt x.
#include "frame/export.h"
#include "frame/fields.h"
#include "frame/roots/callouts.h"
#include "frame/roots/seeded_sqrt.h"
#include "frame/roots/square_root.h"

namespace quib::roots {
namespace {

// Shared by both float kernels. Only positive normal lanes count as ordinary, so zeros,
// subnormals, negatives, infinities and NaNs go to the callout.
struct SqrtFloatData {
  Row<float> half = 0.5;
  WordRange ordinary = positive_normals<float>;
};
constexpr SqrtFloatData __ocl_quib_ssqrt_data;

// Largest error: 0.811 ulp, over every argument, with some processors' estimates.
struct SqrtFloat {
  static constexpr auto callout = __ocl_quib_ssqrt_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_ssqrt_data);
    // refined_sqrt holds only for a positive normal x, so the value of a lane marked special is
    // not to be used.
    return {.value = refined_sqrt(x, c.half), .special = c.ordinary.excludes(x)};
  }
};

// Within 2^-11, relative. The one native kernel with a callout: 0 * rsqrt(0) would be a NaN.
struct SqrtFloatNative {
  static constexpr auto callout = __ocl_quib_ssqrt_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_ssqrt_data);
    return {.value = x * rsqrt_estimate(x), .special = c.ordinary.excludes(x)};
  }
};

// Correctly rounded, in both grades.
struct SqrtDouble {
  static F64 compute(F64 x) { return sqrt(x); }
};

template <Floating T>
cout_status own_sqrt(T x, T* result) {
  // NaNs go first, since one with its sign bit set would otherwise pass for a negative number
  // below.
  if (is_nan(x) || x == infinity<T>) {
    return deliver(result, x + x);
  }
  // Before the sign test, so that -0 returns itself and raises nothing.
  if (is_zero(x)) {
    return deliver(result, x);
  }
  if (sign_bit(x)) {
    return deliver(result, raise_invalid<T>(), cout_domain);
  }
  // seeded_sqrt needs a normal argument. The least double, 2^-1074, becomes 2^-874, whose root
  // 2^-437 is scaled back to 2^-537.
  const double root =
      exponent_field(x) == 0 ? seeded_sqrt({x * 0x1p200, 0}) * 0x1p-100 : seeded_sqrt({x, 0});
  return deliver(result, static_cast<T>(root));
}

}  // namespace

// Named by both float kernels, so special lanes get the same result in either grade.
extern "C" cout_status __ocl_quib_ssqrt_cout_rare(const float* x, float* result) {
  return own_sqrt(*x, result);
}

extern "C" cout_status __ocl_quib_dsqrt_cout_rare(const double* x, double* result) {
  return own_sqrt(*x, result);
}

QUIB_EXPORT(sqrtf, SqrtFloat);
QUIB_EXPORT(sqrt, SqrtDouble);
QUIB_EXPORT_NATIVE(sqrtf, SqrtFloatNative);
QUIB_EXPORT_NATIVE(sqrt, SqrtDouble);

}  // namespace quib::roots
