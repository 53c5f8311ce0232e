// asin x and asinpi x. They are worked out for m = -|x|, and negated if x is not m. In the outer
// range, asin m = acos |x| - pi/2.
#include "asin/callouts.h"
#include "asin/grades.h"
#include "frame/export.h"

namespace quib::asin {
namespace {

// The error of asin reaches 3.063 ulp in float, over every argument, and 3.099 found in double,
// just above |x| = 1/2.
struct Arcsine {
  template <Floating T>
  static Simd<T> of(Simd<T> x, const Reflected<T>& reflected, const auto& c) {
    const auto& [m, r, z, outer] = reflected;
    return (angle(r, z, c) - where(outer, c.unit.quarter_turn)) ^ (m ^ x);
  }
};

// The native doubles let an argument beyond 1 run through, and give it a NaN of the opposite sign,
// as their arccosines do. For that the NaN which the root becomes must be positive.
struct ArcsineOfPositiveRoot {
  static F64 of(F64 x, Reflected<double> reflected, const auto& c) {
    reflected.r = and_not(reflected.r, as<F64>(reflected.outer.ones << 63));
    return Arcsine::of(x, reflected, c);
  }
};

// The general grade of asinpi lets the large terms cancel before it adds the small ones.
// The error reaches 3.980 ulp in float, over every argument, and 4.042 found in double.
struct ArcsineOverPi {
  template <Floating T>
  static Simd<T> of(Simd<T> x, const Reflected<T>& reflected, const auto& c) {
    const auto& [m, r, z, outer] = reflected;
    const Simd<T> linear = r * c.unit.radian - where(outer, c.unit.quarter_turn);
    return add_in_order(multiply_in_order(series_tail(z, c.polynomial), r), linear) ^ (m ^ x);
  }
};

}  // namespace

QUIB_EXPORT(asinf, General<Arcsine, __ocl_quib_sasin_data, __ocl_quib_sasin_cout_rare>);
QUIB_EXPORT(asin, General<Arcsine, __ocl_quib_dasin_data, __ocl_quib_dasin_cout_rare>);
QUIB_EXPORT(asinpif, General<ArcsineOverPi, __ocl_quib_sasinpi_data, __ocl_quib_sasinpi_cout_rare>);
QUIB_EXPORT(asinpi, General<ArcsineOverPi, __ocl_quib_dasinpi_data, __ocl_quib_dasinpi_cout_rare>);

QUIB_EXPORT_NATIVE(asinf, Native<Arcsine, __ocl_quib_sasin_native_data>);
QUIB_EXPORT_NATIVE(asin, Native<ArcsineOfPositiveRoot, __ocl_quib_dasin_native_data>);
QUIB_EXPORT_NATIVE(asinpif, Native<Arcsine, __ocl_quib_sasinpi_native_data>);
QUIB_EXPORT_NATIVE(asinpi, Native<ArcsineOfPositiveRoot, __ocl_quib_dasinpi_native_data>);

}  // namespace quib::asin
