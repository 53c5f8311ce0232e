// rcbrt x = 1 / cbrt x. In float the polynomials are the binomial series; in double, a fit.
#include "frame/export.h"
#include "frame/roots/callouts.h"
#include "frame/roots/cube_root.h"

namespace quib::roots {
namespace {

constexpr CubeRootData<float, -1, 4> __ocl_quib_sinvcbrt_data = {
    {35.0F / 243, -14.0F / 81, 2.0F / 9, -1.0F / 3}};
constexpr CubeRootData<double, -1, 8> __ocl_quib_dinvcbrt_data = {
    {0x1.791d4f50a7b47p-4, -0x1.9b33ca7a65562p-4, 0x1.c67c9dd3d11bbp-4, -0x1.ff4c33f90ef5fp-4,
     0x1.26fabb85d0196p-3, -0x1.61f9add3c0ca3p-3, 0x1.c71c71c71c71cp-3, -0x1.5555555555555p-2}};
constexpr CubeRootData<float, -1, 1> __ocl_quib_sinvcbrt_native_data = {{-1.0F / 3}};
constexpr CubeRootData<double, -1, 4> __ocl_quib_dinvcbrt_native_data = {
    {0x1.26fabb85d0196p-3, -0x1.61f9add3c0ca3p-3, 0x1.c71c71c71c71cp-3, -0x1.5555555555555p-2}};

// Largest errors: 0.515 ulp in float, over every argument, and 0.540 found in double.
using RcbrtFloat =
    CubeRoot<float, rcbrt_pairs_float, __ocl_quib_sinvcbrt_data, __ocl_quib_sinvcbrt_cout_rare>;
using RcbrtDouble =
    CubeRoot<double, rcbrt_pairs_double, __ocl_quib_dinvcbrt_data, __ocl_quib_dinvcbrt_cout_rare>;

// Within 2^-14 and 2^-32, relative.
using RcbrtFloatNative = NativeCubeRoot<float, rcbrt_roots_float, __ocl_quib_sinvcbrt_native_data>;
using RcbrtDoubleNative =
    NativeCubeRoot<double, rcbrt_roots_double, __ocl_quib_dinvcbrt_native_data>;

}  // namespace

QUIB_EXPORT(rcbrtf, RcbrtFloat);
QUIB_EXPORT(rcbrt, RcbrtDouble);
QUIB_EXPORT_NATIVE(rcbrtf, RcbrtFloatNative);
QUIB_EXPORT_NATIVE(rcbrt, RcbrtDoubleNative);

}  // namespace quib::roots
