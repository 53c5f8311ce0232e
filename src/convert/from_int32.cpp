// cvti32tofp: int to float and double.
#include "convert/ulp_step.h"

namespace quib::convert {
namespace {

template <Rounding Mode>
struct Int32ToFloat {
  static F32 compute(I32 n) {
    const Mask32 negative = sign_bit(n);
    return round_signed<Mode>(TwoPieces<float>(negate_where(negative, bits(n))), negative);
  }
};

// Exact, so the same in every mode.
template <Rounding>
struct Int32ToDouble {
  static F64 compute(I32 n) { return to_double(n); }
};

}  // namespace

QUIB_EXPORT_EACH_MODE(cvti32tofp, f, Int32ToFloat);
QUIB_EXPORT_EACH_MODE(cvti32tofp, , Int32ToDouble);

}  // namespace quib::convert
