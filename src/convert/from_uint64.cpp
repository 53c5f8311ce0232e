// cvtu64tofp: ulong to float and double.
#include "convert/ulp_step.h"

namespace quib::convert {
namespace {

template <Rounding Mode>
struct Uint64ToFloat {
  // The 64 bits split into fields of 18, 23 and 23, each narrow enough for a float's fraction.
  static F32 compute(Quad<uint64_t> n) { return round_unsigned<Mode>(ThreePieces(n)); }
};

template <Rounding Mode>
struct Uint64ToDouble {
  // The one addition takes 2^53 + 1 to 2^53, and rounding up then steps to 2^53 + 2.
  static F64 compute(U64 n) { return round_unsigned<Mode>(TwoPieces<double>(n)); }
};

}  // namespace

QUIB_EXPORT_EACH_MODE(cvtu64tofp, f, Uint64ToFloat);
QUIB_EXPORT_EACH_MODE(cvtu64tofp, , Uint64ToDouble);

}  // namespace quib::convert
