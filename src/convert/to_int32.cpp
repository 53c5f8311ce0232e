// cvtfptoi32: float and double to int.
#include "convert/narrowing.h"

namespace quib::convert {
namespace {

template <Floating T>
struct ToInt32Data {
  Row<int32_t> magnitude_mask = INT32_MAX;
  Row<int32_t> range_bound = top_word_of_power<T>(31);
  Row<int32_t> maximum = INT32_MAX;
};
constexpr ToInt32Data<float> __ocl_quib_scvtfptoi32_data;
constexpr ToInt32Data<double> __ocl_quib_dcvtfptoi32_data;

// Once rounded, a value converts exactly, or else the processor itself gives the indefinite
// integer. -2^31 counts as out of range, and saturates to itself.
template <Rounding Mode, Floating T, Saturation Saturate>
struct ToInt32 {
  static I32 compute(Quad<T> x) {
    const auto r = round_to_integral<Mode>(x);
    const I32 n = round_to_int(r);
    if constexpr (Saturate == Saturation::off) {
      return n;
    } else {
      const auto& c = opaque(data_for<T>(__ocl_quib_scvtfptoi32_data, __ocl_quib_dcvtfptoi32_data));
      const I32 top = top_words(r);
      const Mask32 in_range = (top & c.magnitude_mask) < c.range_bound;
      const I32 nearest_end = (top >> 31) ^ c.maximum;
      return unless(is_nan(r), select(in_range, n, nearest_end));
    }
  }
};

}  // namespace

QUIB_EXPORT_EACH_MODE(cvtfptoi32, nosatf, ToInt32, float, Saturation::off);
QUIB_EXPORT_EACH_MODE(cvtfptoi32, satf, ToInt32, float, Saturation::on);
QUIB_EXPORT_EACH_MODE(cvtfptoi32, nosat, ToInt32, double, Saturation::off);
QUIB_EXPORT_EACH_MODE(cvtfptoi32, sat, ToInt32, double, Saturation::on);

}  // namespace quib::convert
