// fmod(x, y) = x - n * y, for n = x / y rounded toward zero. Exact, with the sign of x.
#include "frame/integral.h"
#include "rounding/callouts.h"
#include "rounding/short_quotient.h"

namespace quib::rounding {
namespace {

constexpr ShortQuotientData<float> __ocl_quib_sfmod_data(0x1p-114F, infinity<float>);
constexpr ShortQuotientData<double> __ocl_quib_dfmod_data(0x1p-1022, infinity<double>);

// The floor of a quotient that is known to be short and not negative.
template <Floating T>
Simd<T> whole_part(Simd<T> q, const ShortQuotientData<T>& c) {
  if constexpr (has_sse41) {
    return round_to_integral<Rounding::toward_zero>(q);
  } else {
    const Simd<T> nearest = round_with_shifter(q, c.shifter).rounded;
    return nearest - where(q < nearest, c.one);
  }
}

// A quotient just below an integer may round up to it. Then n is one too large, and y goes back in.
template <Floating T>
struct Fmod {
  using V = Simd<T>;
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sfmod_cout_rare, __ocl_quib_dfmod_cout_rare);

  static FastPath<V, Mask32> compute(V x, V y) {
    const auto& c = opaque(data_for<T>(__ocl_quib_sfmod_data, __ocl_quib_dfmod_data));
    const V n = whole_part(abs(x) / abs(y), c);
    const V r = subtract_multiple(abs(x), n, abs(y), c);
    return {.value = (r + where(r < zero<V>(), abs(y))) | sign_of(x),
            .special = needs_long_division(x, y, c)};
  }
};

}  // namespace

QUIB_EXPORT(fmodf, Fmod<float>);
QUIB_EXPORT(fmod, Fmod<double>);

}  // namespace quib::rounding
