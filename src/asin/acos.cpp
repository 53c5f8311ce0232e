// acos x and acospi x. In the inner range acos x = pi/2 + asin(-x), and in the outer it is acos |x|
// or pi - acos |x|.
#include "asin/callouts.h"
#include "asin/grades.h"
#include "frame/export.h"

namespace quib::asin {
namespace {

// Largest errors in float, over every argument, and found in double: 2.507 and 2.097 ulp for acos,
// 3.369 with some processors' estimates and 3.470 for acospi.
struct Arccosine {
  template <Floating T>
  static Simd<T> of(Simd<T> x, const Reflected<T>& reflected, const auto& c) {
    const auto& [m, r, z, outer] = reflected;
    const auto negative = x < z;  // in the outer range, where z <= 1/4
    const Simd<T> base = select(outer, where(negative, c.unit.half_turn), c.unit.quarter_turn);
    return base + angle(r ^ sign_of(x), z, c);
  }
};

}  // namespace

QUIB_EXPORT(acosf, General<Arccosine, __ocl_quib_sasin_data, __ocl_quib_sacos_cout_rare>);
QUIB_EXPORT(acos, General<Arccosine, __ocl_quib_dasin_data, __ocl_quib_dacos_cout_rare>);
QUIB_EXPORT(acospif, General<Arccosine, __ocl_quib_sasinpi_data, __ocl_quib_sacospi_cout_rare>);
QUIB_EXPORT(acospi, General<Arccosine, __ocl_quib_dasinpi_data, __ocl_quib_dacospi_cout_rare>);

QUIB_EXPORT_NATIVE(acosf, Native<Arccosine, __ocl_quib_sasin_native_data>);
QUIB_EXPORT_NATIVE(acos, Native<Arccosine, __ocl_quib_dasin_native_data>);
QUIB_EXPORT_NATIVE(acospif, Native<Arccosine, __ocl_quib_sasinpi_native_data>);
QUIB_EXPORT_NATIVE(acospi, Native<Arccosine, __ocl_quib_dasinpi_native_data>);

}  // namespace quib::asin
