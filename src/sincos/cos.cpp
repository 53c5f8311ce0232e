// cos(x).
#include "frame/export.h"
#include "sincos/callouts.h"
#include "sincos/fast_path.h"
#include "sincos/large_path.h"
#include "sincos/no_angle.h"

namespace quib::sincos {
namespace {

// cos x = (-1)^n sin(x - (n - 1/2) pi). The rounded sum x + pi/2 only chooses n.
// Largest errors: 2.388 ulp in float, over every argument, and 3.740 found in double; in the
// native grade 2^-12.8 and 2^-27.2 found, absolute.
template <const auto& Block>
struct Cos {
  using V = RegisterOf<Block>;

  static V compute(V x) {
    const auto& c = opaque(Block);
    const auto [n, parity] = nearest_multiple(x + c.half_pi, c);
    const V r = subtract_multiple(x, n - c.half, c.pi);
    // The two ways differ only in the sign of a zero or a NaN.
    if constexpr (std::same_as<V, F32>) {
      return sine_polynomial(r, c, parity);
    } else {
      return sine_polynomial(r, c) ^ parity;
    }
  }
};

template <Floating T>
struct LargeCos {
  static Simd<T> compute(Simd<T> x) { return sum(LargeAngle(x).cosine()); }
};

using CosFloat =
    UpToLimit<Cos, __ocl_quib_ssin_data, WithCallout<LargeCos<float>, __ocl_quib_scos_cout_rare>>;

// Here the limit is on x + pi/2.
struct CosDouble : Cos<__ocl_quib_dcos_data> {
  using Detour = WithCallout<LargeCos<double>, __ocl_quib_dcos_cout_rare>;

  static Mask64 takes_detour(F64 x) {
    const auto& c = opaque(__ocl_quib_dcos_data);
    return abs(x + c.half_pi) > c.limit;
  }
};

using CosFloatNative = UpToLimit<Cos, __ocl_quib_ssin_native_data, LargeCos<float>>;
using CosDoubleNative = Cos<__ocl_quib_dsin_native_data>;

}  // namespace

QUIB_EXPORT(cosf, CosFloat);
QUIB_EXPORT(cos, CosDouble);
QUIB_EXPORT_NATIVE(cosf, CosFloatNative);
QUIB_EXPORT_NATIVE(cos, CosDoubleNative);

}  // namespace quib::sincos
