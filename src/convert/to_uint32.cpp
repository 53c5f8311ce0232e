// cvtfptou32: float and double to uint.
#include "convert/narrowing.h"

namespace quib::convert {
namespace {

// The 32-bit rows of a double block apply to top words.
template <Floating T>
struct ToUint32Data {
  Row<Unsigned<T>> magnitude_mask = Format<T>::magnitude_mask;
  Row<int32_t> exponent_mask = by_precision<T>(0x7f800000, 0x7ff00000);
  Row<int32_t> top_binade = top_word_of_power<T>(31);
  Row<int32_t> largest_in_range = top_word_of_power<T>(32) - 1;
  Row<uint32_t> leading_bit = 0x80000000;
};
constexpr ToUint32Data<float> __ocl_quib_scvtfptou32_data;
constexpr ToUint32Data<double> __ocl_quib_dcvtfptou32_data;

// An integral r in [0, 2^32) exactly, and the indefinite integer for larger ones and NaNs. The
// processor converts only below 2^31, but in the binade above that the integer is the significand
// itself, moved to the top of the word.
template <Floating T>
U32 to_unsigned(Quad<T> r, const ToUint32Data<T>& c) {
  constexpr int exponent_bits = by_precision<T>(8, 11);
  const Mask32 in_top_binade = (top_words(r) & c.exponent_mask) == c.top_binade;
  const I32 fraction =
      top_words(each_register(r, [](Simd<T> v) { return bits(v) << exponent_bits; }));
  return select(in_top_binade, bits(fraction) | c.leading_bit, bits(round_to_int(r)));
}

// Without saturation it is the magnitude of the rounded value that is converted: -2.5, rounded
// down, gives 3.
template <Rounding Mode, Floating T, Saturation Saturate>
struct ToUint32 {
  static U32 compute(Quad<T> x) {
    const auto& c = opaque(data_for<T>(__ocl_quib_scvtfptou32_data, __ocl_quib_dcvtfptou32_data));
    const auto r = round_to_integral<Mode>(x);
    if constexpr (Saturate == Saturation::off) {
      return to_unsigned(each_register(r, [&](Simd<T> v) { return v & c.magnitude_mask; }), c);
    } else {
      const I32 top = top_words(r);
      const Mask32 too_large = top > c.largest_in_range;
      return unless(sign_bit(top) | is_nan(r), to_unsigned(r, c) | too_large.ones);
    }
  }
};

}  // namespace

QUIB_EXPORT_EACH_MODE(cvtfptou32, nosatf, ToUint32, float, Saturation::off);
QUIB_EXPORT_EACH_MODE(cvtfptou32, satf, ToUint32, float, Saturation::on);
QUIB_EXPORT_EACH_MODE(cvtfptou32, nosat, ToUint32, double, Saturation::off);
QUIB_EXPORT_EACH_MODE(cvtfptou32, sat, ToUint32, double, Saturation::on);

}  // namespace quib::convert
