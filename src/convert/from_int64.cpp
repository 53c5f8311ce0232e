// cvti64tofp: long to float and double.
#include "convert/ulp_step.h"

namespace quib::convert {
namespace {

template <Rounding Mode>
struct Int64ToFloat {
  static F32 compute(Quad<int64_t> n) {
    // One 32-bit sign per long, taken from the high words, fits the float result and widens to fit
    // n.
    const Mask32 negative = sign_bit(high_words(n.reg[0], n.reg[1]));
    // Negating the lowest long wraps to the same bits, which read as unsigned are its magnitude,
    // 2^63.
    const Quad<uint64_t> magnitude = {negate_where(widen(negative), bits(n.reg[0])),
                                      negate_where(widen_high(negative), bits(n.reg[1]))};
    return round_signed<Mode>(ThreePieces(magnitude), negative);
  }
};

template <Rounding Mode>
struct Int64ToDouble {
  static F64 compute(I64 n) {
    const Mask64 negative = sign_bit(n);
    // Rounded down, -(2^53 + 1) gives -(2^53 + 2), since the magnitude has to grow.
    return round_signed<Mode>(TwoPieces<double>(negate_where(negative, bits(n))), negative);
  }
};

}  // namespace

QUIB_EXPORT_EACH_MODE(cvti64tofp, f, Int64ToFloat);
QUIB_EXPORT_EACH_MODE(cvti64tofp, , Int64ToDouble);

}  // namespace quib::convert
