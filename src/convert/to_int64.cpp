// cvtfptoi64: float and double to long.
#include "convert/widening.h"

namespace quib::convert {
namespace {

// -2^63 counts as out of range. It is both the indefinite integer and the lower end of the range,
// so it comes out right all the same.
template <Rounding Mode, Floating T, Saturation Saturate>
struct ToInt64 {
  static Widened<T> compute(Simd<T> x) {
    const auto& c = opaque(data_for<T>(__ocl_quib_scvtfpto64_data, __ocl_quib_dcvtfpto64_data));
    const auto r = round_to_integral<Mode>(x);
    const auto magnitude = r & c.magnitude_mask;
    const auto scaled = unpack(magnitude, c);
    const auto negative = r < zero<Simd<T>>();
    const auto out_of_range = exceeds(magnitude, c.largest_signed);
    return pair_by_pair<T>([&](auto pair) {
      const U64 n = negate_where(pair(negative), scaled.integer(pair));
      if constexpr (Saturate == Saturation::off) {
        return select(pair(out_of_range), c.indefinite, n);
      } else {
        const U64 nearest_end = pair(negative).ones ^ c.signed_maximum;
        return select(pair(out_of_range & ordered(r, r)), nearest_end, n);
      }
    });
  }
};

}  // namespace

QUIB_EXPORT_EACH_MODE(cvtfptoi64, nosatf, ToInt64, float, Saturation::off);
QUIB_EXPORT_EACH_MODE(cvtfptoi64, satf, ToInt64, float, Saturation::on);
QUIB_EXPORT_EACH_MODE(cvtfptoi64, nosat, ToInt64, double, Saturation::off);
QUIB_EXPORT_EACH_MODE(cvtfptoi64, sat, ToInt64, double, Saturation::on);

}  // namespace quib::convert
