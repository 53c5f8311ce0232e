// Piecewise polynomials in |x|, on intervals that the leading bits of x select.
#pragma once

#include "frame/arithmetic.h"
#include "frame/constants.h"
#include "frame/gather.h"

namespace quib {

// Interval 0 reaches from zero to a power of two. From there on each binade is cut into equal
// parts, and the last interval takes all that is left, with the infinities and NaNs.
//
// A magnitude's key is its exponent and the fraction bits that number the parts. It is short enough
// for the 16-bit instructions, which clamp it in one step at each end.
template <Floating T, unsigned PerBinade>
class Intervals {
  using Index = Simd<Unsigned<T>>;
  static constexpr int free_bits = Format<T>::fraction_bits - std::countr_zero(PerBinade);
  static_assert(std::has_single_bit(PerBinade) && Format<T>::magnitude_mask >> free_bits < 0x8000);

 public:
  consteval Intervals(T end_of_first, int count)
      : first_key_((bits(end_of_first) >> free_bits) - 1), last_(count - 1) {}

  Index find(Simd<T> magnitude) const {
    const auto key = as<__m128i>(bits(magnitude) >> free_bits);
    const __m128i i = _mm_subs_epu16(key, as<__m128i>(first_key_));
    return as<Index>(_mm_min_epi16(i, as<__m128i>(last_)));
  }

  // For the table generator.
  int count() const { return static_cast<int>(last_[0]) + 1; }
  T start(int i) const { return i == 0 ? 0 : from_bits<T>((first_key_[0] + i) << free_bits); }

 private:
  Row<Unsigned<T>> first_key_;
  Row<Unsigned<T>> last_;
};

template <int Degree>
struct alignas(64) PolynomialPiece {
  double origin;
  double polynomial[Degree + 1];  // in |x| - origin, leading coefficient first
};

// Horner's rule on the pieces that the lanes select.
template <int Degree, std::size_t N>
F64 evaluate_pieces(const PolynomialPiece<Degree> (&pieces)[N], U64 interval, F64 magnitude) {
  using P = PolynomialPiece<Degree>;
  const Entries piece(pieces, interval);
  const F64 t = magnitude - piece(&P::origin);
  F64 sum = piece(&P::polynomial, 0);
  unrolled<Degree>([&](int k) { sum = sum * t + piece(&P::polynomial, k + 1); });
  return sum;
}

}  // namespace quib
