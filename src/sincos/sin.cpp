// sin(x).
#include "frame/export.h"
#include "sincos/callouts.h"
#include "sincos/fast_path.h"
#include "sincos/large_path.h"
#include "sincos/no_angle.h"

namespace quib::sincos {
namespace {

// sin |x| = (-1)^n sin(|x| - n pi). The sign of x comes last, so the result is odd to the bit.
// Largest errors: 2.474 ulp in float, over every argument, and 3.477 found in double; in the
// native grade 2^-12.8 and 2^-27.2 found, absolute.
template <const auto& Block>
struct Sin {
  using V = RegisterOf<Block>;

  static V compute(V x) {
    const auto& c = opaque(Block);
    const auto [n, parity] = nearest_multiple(abs(x), c);
    return sine_polynomial(subtract_multiple(abs(x), n, c.pi), c, parity) ^ sign_of(x);
  }
};

// The sign of x passes through the reduction. Only that of -0 is lost in the sum, and put back.
struct LargeSinFloat {
  static F32 compute(F32 x) { return sum(LargeAngle(x).sine()) | where(x == zero<F32>(), x); }
};

struct LargeSinDouble {
  static F64 compute(F64 x) { return sum(LargeAngle(abs(x)).sine()) ^ sign_of(x); }
};

using SinFloat =
    UpToLimit<Sin, __ocl_quib_ssin_data, WithCallout<LargeSinFloat, __ocl_quib_ssin_cout_rare>>;
using SinDouble =
    UpToLimit<Sin, __ocl_quib_dsin_data, WithCallout<LargeSinDouble, __ocl_quib_dsin_cout_rare>>;
using SinFloatNative = UpToLimit<Sin, __ocl_quib_ssin_native_data, LargeSinFloat>;
using SinDoubleNative = Sin<__ocl_quib_dsin_native_data>;

}  // namespace

QUIB_EXPORT(sinf, SinFloat);
QUIB_EXPORT(sin, SinDouble);
QUIB_EXPORT_NATIVE(sinf, SinFloatNative);
QUIB_EXPORT_NATIVE(sin, SinDoubleNative);

}  // namespace quib::sincos
