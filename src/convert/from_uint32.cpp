// cvtu32tofp: uint to float and double.
#include "convert/ulp_step.h"

namespace quib::convert {
namespace {

template <Rounding Mode>
struct Uint32ToFloat {
  static F32 compute(U32 n) { return round_unsigned<Mode>(TwoPieces<float>(n)); }
};

// The whole integer is one piece: exact, so the same in every mode.
template <Rounding>
struct Uint32ToDouble {
  static Quad<double> compute(U32 n) {
    return {piece<double>(0, widen(n)), piece<double>(0, widen_high(n))};
  }
};

}  // namespace

QUIB_EXPORT_EACH_MODE(cvtu32tofp, f, Uint32ToFloat);
QUIB_EXPORT_EACH_MODE(cvtu32tofp, , Uint32ToDouble);

}  // namespace quib::convert
