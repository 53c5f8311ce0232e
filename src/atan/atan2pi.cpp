// atan2pi(y, x) = atan2(y, x) / pi: the angle of the point (x, y) in half turns, in [-1, 1].
#include "atan/callouts.h"
#include "atan/half_turns.h"
#include "atan/native.h"
#include "frame/export.h"

namespace quib::atan {
namespace {

// Largest errors found: 4.069 ulp in float, at y = -0.151519269 and x = 51.7031517, and 4.028 in
// double.
template <Floating T>
struct Atan2pi {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_satan2pi_cout_rare, __ocl_quib_datan2pi_cout_rare);

  static FastPath<Simd<T>, Mask32> compute(Simd<T> y, Simd<T> x) {
    const auto& c = opaque(half_turns_data<T>);
    const auto [rise, run, steep] = fold(abs(y), abs(x), c);
    const Simd<T> angle = angle_in_half_turns(rise * reciprocal(run), steep, c);
    return {.value = unfold(angle, y, x, c), .special = is_extreme(y) | is_extreme(x)};
  }
};

}  // namespace

QUIB_EXPORT(atan2pif, Atan2pi<float>);
QUIB_EXPORT(atan2pi, Atan2pi<double>);
QUIB_EXPORT_NATIVE(atan2pif, NativeAtan2<float, __ocl_quib_satanpi_native_data>);
QUIB_EXPORT_NATIVE(atan2pi, NativeAtan2<double, __ocl_quib_datanpi_native_data>);

}  // namespace quib::atan
