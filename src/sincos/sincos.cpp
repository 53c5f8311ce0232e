// The sine and the cosine together. sincos stores the cosine through a pointer, and sincosreg
// returns both.
#include "frame/export.h"
#include "sincos/callouts.h"
#include "sincos/fast_path.h"
#include "sincos/large_path.h"
#include "sincos/no_angle.h"

namespace quib::sincos {
namespace {

// With |x| = n pi + r, sin |x| = (-1)^n sin r. The cosine moves n by a half towards r:
// cos x = -+(-1)^n sin(|x| - (n +- 1/2) pi). Two parts of pi are enough to tell the side.
// Largest errors: 2.474 ulp in float, over every argument, and 3.740 found in double; in the
// native grade 2^-12.8 and 2^-27.2 found, absolute.
template <const auto& Block>
struct Sincos {
  using V = RegisterOf<Block>;

  static Two<V, V> compute(V x) {
    const auto& c = opaque(Block);
    const auto [n, parity] = nearest_multiple(abs(x), c);
    const V sine_sign = sign_of(x) ^ parity;
    const V rough = (abs(x) - n * c.pi[0]) - n * c.pi[1];
    const V side = rough & c.sign_mask;
    const V r = subtract_multiple<2>(rough, n, c.pi);

    // Read afresh, or g++ holds the constants in ten registers, which it has to save.
    const auto& again = opaque(c);
    const V cosine_sign = parity ^ side ^ again.sign_mask;
    const V r_cosine = subtract_multiple(abs(x), n + (side | c.half), again.pi);
    return {sine_polynomial(r, c) ^ sine_sign, sine_polynomial(r_cosine, again) ^ cosine_sign};
  }
};

struct LargeSincosFloat {
  static Two<F32, F32> compute(F32 x) {
    const LargeAngle angle(abs(x));
    return {sum(angle.sine()) ^ sign_of(x), sum(angle.cosine())};
  }
};

// Each result adds its terms in an order of its own, which is not that of sin and cos.
struct LargeSincosDouble {
  static Two<F64, F64> compute(F64 x) {
    const LargeAngle angle(abs(x));
    const SineTerms s = angle.sine();
    const F64 sine = s.leading + ((((s.odd + s.low) + s.error_lo) + s.error_hi) + s.even);
    const SineTerms c = angle.cosine();
    const F64 cosine = c.leading + ((((c.odd + c.low) + c.error_lo) + c.even) + c.error_hi);
    return {sine ^ sign_of(x), cosine};
  }
};

template <auto Callout>
using SincosFloat = UpToLimit<Sincos, __ocl_quib_ssin_data, WithCallout<LargeSincosFloat, Callout>>;
template <auto Callout>
using SincosDouble =
    UpToLimit<Sincos, __ocl_quib_dcos_data, WithCallout<LargeSincosDouble, Callout>>;
using SincosFloatNative = UpToLimit<Sincos, __ocl_quib_ssin_native_data, LargeSincosFloat>;
using SincosDoubleNative = Sincos<__ocl_quib_dsin_native_data>;

template <class Kernel>
struct AsPair : Kernel {
  static constexpr bool returns_pair = true;
};

// The native float sine of width 1 comes back alone in its register, as sincosreg's pair does.
template <class Kernel>
struct SineAlone : Kernel {
  static constexpr bool zeros_above_lane_0 = true;
};

}  // namespace

QUIB_EXPORT(sincosf, SincosFloat<__ocl_quib_ssincos_cout_rare>);
QUIB_EXPORT(sincos, SincosDouble<__ocl_quib_dsincos_cout_rare>);
QUIB_EXPORT_NATIVE(sincosf, SineAlone<SincosFloatNative>);
QUIB_EXPORT_NATIVE(sincos, SincosDoubleNative);

QUIB_EXPORT(sincosregf, AsPair<SincosFloat<__ocl_quib_ssincosreg_cout_rare>>);
QUIB_EXPORT(sincosreg, AsPair<SincosDouble<__ocl_quib_dsincosreg_cout_rare>>);
QUIB_EXPORT_NATIVE(sincosregf, AsPair<SincosFloatNative>);
QUIB_EXPORT_NATIVE(sincosreg, AsPair<SincosDoubleNative>);

}  // namespace quib::sincos
