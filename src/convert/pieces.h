// An unsigned integer as the exact sum of two or three floating pieces, each a field of its bits.
#pragma once

#include "convert/conversion.h"

namespace quib::convert {

// A field is as wide as the fraction, p bits, and the last place of its base is worth its lowest
// bit: so the bases are 2^p, 2^2p and 2^3p.
struct PieceFloatData {
  Row<uint32_t> field_mask = Format<float>::fraction_mask;
  Row<uint32_t> sign_mask = Format<float>::sign_mask;
  Row<uint32_t> exponent_mask = Format<float>::exponent_mask;
  Row<float> bases[3] = {0x1p23F, 0x1p46F, 0x1p69F};
};

struct PieceDoubleData {
  Row<uint64_t> field_mask = Format<double>::fraction_mask;
  Row<uint64_t> sign_mask = Format<double>::sign_mask;
  Row<double> bases[2] = {0x1p52, 0x1p104};
};

inline constexpr PieceFloatData __ocl_quib_scvttofp_data;
inline constexpr PieceDoubleData __ocl_quib_dcvttofp_data;

template <Floating T>
const auto& piece_data() {
  return opaque(data_for<T>(__ocl_quib_scvttofp_data, __ocl_quib_dcvttofp_data));
}

// The value of a field, exactly: ORed into the empty fraction of its base, it is added to it.
template <Floating T>
Simd<T> piece(int index, Simd<Unsigned<T>> field) {
  const Simd<T> base = piece_data<T>().bases[index];
  return (base | field) - base;
}

// An integer's own value, or one of the two numbers on either side of it.
template <Floating T>
struct Neighbour {
  Simd<T> value;
  MaskOf<T> too_large;
  MaskOf<T> too_small;
};

// For a uint as a float, or a ulong as a double.
template <Floating T>
class TwoPieces {
 public:
  explicit TwoPieces(Simd<Unsigned<T>> n)
      : high_(piece<T>(1, n >> Format<T>::fraction_bits)),
        low_(piece<T>(0, n & piece_data<T>().field_mask)) {}

  Simd<T> nearest() const { return high_ + low_; }

  // The high piece is zero or the larger one, so the low piece's share of the sum is exact.
  Neighbour<T> neighbour() const {
    const Simd<T> sum = nearest();
    const Simd<T> share = sum - high_;
    return {.value = sum, .too_large = low_ < share, .too_small = share < low_};
  }

 private:
  Simd<T> high_;
  Simd<T> low_;
};

// For a ulong as a float. Two additions round twice, so the plain sum will not do.
class ThreePieces {
 public:
  explicit ThreePieces(Quad<uint64_t> n)
      : high_(piece<float>(2, words_from_bit(n, 46))),
        middle_(piece<float>(1, words_from_bit(n, 23) & piece_data<float>().field_mask)),
        low_field_(words_from_bit(n, 0) & piece_data<float>().field_mask) {}

  // Below 2^47, high + middle is exact. From there on the low piece is less than half an ulp, and
  // matters only in that it breaks a tie: where one was rounded down to even and the low piece is
  // not zero, the odd float above is the nearest.
  F32 nearest() const {
    const auto& c = piece_data<float>();
    const F32 minus_low = c.bases[0] - (c.bases[0] | low_field_);
    const U32 sticky = bits(minus_low) >> 31;
    const auto [sum, error] = fast_two_sum(high_, middle_);
    const U32 half_ulp = (bits(sum) & c.exponent_mask) - (24 << 23);
    return (sum | where(bits(error) == half_ulp, sticky)) - minus_low;
  }

  // Summed from the low end, the two errors together are less than the gap to the next float.
  Neighbour<float> neighbour() const {
    const auto [tail, tail_error] = fast_two_sum(middle_, piece<float>(0, low_field_));
    const auto [sum, sum_error] = fast_two_sum(high_, tail);
    const F32 error = tail_error + sum_error;
    return {.value = sum, .too_large = error < zero<F32>(), .too_small = zero<F32>() < error};
  }

 private:
  static U32 words_from_bit(Quad<uint64_t> n, int bit) {
    return bits(low_words(n.reg[0] >> bit, n.reg[1] >> bit));
  }

  F32 high_;
  F32 middle_;
  U32 low_field_;
};

}  // namespace quib::convert
