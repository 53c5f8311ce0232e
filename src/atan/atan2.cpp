// atan2(y, x): the angle of the point (x, y), in [-pi, pi].
#include "atan/atan2_sse41.h"
#include "atan/callouts.h"
#include "atan/native.h"
#include "atan/radians.h"
#include "frame/export.h"

namespace quib::atan {
namespace {

// Largest errors found: 3.639 ulp in float and 5.503 in double, both just above y = x.
template <Floating T>
struct Atan2 {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_satan2_cout_rare, __ocl_quib_datan2_cout_rare);

  static FastPath<Simd<T>, Mask32> compute(Simd<T> y, Simd<T> x) {
    return {.value = angle_in_radians(y, x, opaque(radians_data<T>)),
            .special = is_extreme(y) | is_extreme(x)};
  }
};

}  // namespace

QUIB_EXPORT(atan2f, ReplacedOnSse41<4, Atan2FloatSse41, Atan2<float>>);
QUIB_EXPORT(atan2, ReplacedOnSse41<2, Atan2DoubleSse41, Atan2<double>>);
QUIB_EXPORT_NATIVE(atan2f, NativeAtan2<float, __ocl_quib_satan_native_data>);
QUIB_EXPORT_NATIVE(atan2, NativeAtan2<double, __ocl_quib_datan_native_data>);

}  // namespace quib::atan
