// atanpi(x) = atan(x) / pi.
#include "atan/callouts.h"
#include "atan/half_turns.h"
#include "atan/native.h"
#include "frame/export.h"

namespace quib::atan {
namespace {

// Largest errors: 3.608 ulp in float, over every argument, and 3.574 found in double.
template <Floating T>
struct Atanpi {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_satanpi_cout_rare, __ocl_quib_datanpi_cout_rare);

  static FastPath<Simd<T>, Mask32> compute(Simd<T> x) {
    const auto& c = opaque(half_turns_data<T>);
    // The point is (1, |x|). For x = 4 the rise is -1 and the run 4, so t = -0.25 and the angle is
    // 0.5 - 0.078 = 0.422.
    const auto [rise, run, steep] = fold(abs(x), c.one, c);
    constexpr bool divides = has_sse41 && std::same_as<T, double>;
    const Simd<T> t = rise * (divides ? c.one / run : reciprocal(run));
    // The angle is never negative here, so OR is enough to set the sign of x. Zeros, infinities
    // and NaNs fall outside the ordinary range and are marked special, along with tiny and huge
    // arguments.
    return {.value = angle_in_half_turns(t, steep, c) | sign_of(x), .special = is_extreme(x)};
  }
};

}  // namespace

QUIB_EXPORT(atanpif, Atanpi<float>);
QUIB_EXPORT(atanpi, Atanpi<double>);
QUIB_EXPORT_NATIVE(atanpif, NativeAtan<float, __ocl_quib_satanpi_native_data>);
QUIB_EXPORT_NATIVE(atanpi, NativeAtan<double, __ocl_quib_datanpi_native_data>);

}  // namespace quib::atan
