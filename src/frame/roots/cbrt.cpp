// cbrt x. The polynomials are the binomial series, cut short.
#include "frame/export.h"
#include "frame/roots/callouts.h"
#include "frame/roots/cube_root.h"

namespace quib::roots {
namespace {

constexpr CubeRootData<float, 1, 4> __ocl_quib_scbrt_data = {
    {-10.0F / 243, 5.0F / 81, -1.0F / 9, 1.0F / 3}};
constexpr CubeRootData<double, 1, 7> __ocl_quib_dcbrt_data = {
    {374.0 / 19683, -154.0 / 6561, 22.0 / 729, -10.0 / 243, 5.0 / 81, -1.0 / 9, 1.0 / 3}};
constexpr CubeRootData<float, 1, 1> __ocl_quib_scbrt_native_data = {{1.0F / 3}};
constexpr CubeRootData<double, 1, 3> __ocl_quib_dcbrt_native_data = {{5.0 / 81, -1.0 / 9, 1.0 / 3}};

// Largest errors: 0.512 ulp in float, over every argument, and 1.492 found in double, whose table
// has no low parts.
using CbrtFloat =
    CubeRoot<float, cbrt_pairs_float, __ocl_quib_scbrt_data, __ocl_quib_scbrt_cout_rare>;
using CbrtDouble =
    CubeRoot<double, cbrt_roots_double, __ocl_quib_dcbrt_data, __ocl_quib_dcbrt_cout_rare>;

// Within 2^-14 and 2^-28, relative.
using CbrtFloatNative = NativeCubeRoot<float, cbrt_roots_float, __ocl_quib_scbrt_native_data>;
using CbrtDoubleNative = NativeCubeRoot<double, cbrt_roots_double, __ocl_quib_dcbrt_native_data>;

}  // namespace

// The fast path again, with a subnormal scaled by 8^42.
extern "C" cout_status __ocl_quib_scbrt_cout_rare(const float* x, float* result) {
  if (!is_finite(*x) || is_zero(*x)) {
    return deliver(result, *x + *x);
  }
  const auto root = [](float normal) { return CbrtFloat::compute(F32(normal)).value[0]; };
  return deliver(result, exponent_field(*x) == 0 ? root(*x * 0x1p126F) * 0x1p-42F : root(*x));
}

QUIB_EXPORT(cbrtf, CbrtFloat);
QUIB_EXPORT(cbrt, CbrtDouble);
QUIB_EXPORT_NATIVE(cbrtf, CbrtFloatNative);
QUIB_EXPORT_NATIVE(cbrt, CbrtDoubleNative);

}  // namespace quib::roots
