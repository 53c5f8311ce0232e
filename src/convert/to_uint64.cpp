// cvtfptou64: float and double to ulong.
#include "convert/widening.h"

namespace quib::convert {
namespace {

// Without saturation it is the magnitude of the rounded value that is converted: -2.5, rounded
// down, gives 3.
template <Rounding Mode, Floating T, Saturation Saturate>
struct ToUint64 {
  static Widened<T> compute(Simd<T> x) {
    const auto& c = opaque(data_for<T>(__ocl_quib_scvtfpto64_data, __ocl_quib_dcvtfpto64_data));
    const auto r = round_to_integral<Mode>(x);
    const auto magnitude = r & c.magnitude_mask;
    const auto scaled = unpack(magnitude, c);
    const auto out_of_range = exceeds(magnitude, c.largest_unsigned);
    return pair_by_pair<T>([&](auto pair) {
      const U64 n = scaled.integer(pair);
      if constexpr (Saturate == Saturation::off) {
        return select(pair(out_of_range), c.indefinite, n);
      } else {
        return unless(pair(sign_bit(r) | unordered(r, r)), n | pair(out_of_range).ones);
      }
    });
  }
};

}  // namespace

QUIB_EXPORT_EACH_MODE(cvtfptou64, nosatf, ToUint64, float, Saturation::off);
QUIB_EXPORT_EACH_MODE(cvtfptou64, satf, ToUint64, float, Saturation::on);
QUIB_EXPORT_EACH_MODE(cvtfptou64, nosat, ToUint64, double, Saturation::off);
QUIB_EXPORT_EACH_MODE(cvtfptou64, sat, ToUint64, double, Saturation::on);

}  // namespace quib::convert
