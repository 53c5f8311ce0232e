// x * y + z: mad rounds twice, and fma once.
#include "frame/export.h"
#include "frame/ordered.h"
#include "rounding/callouts.h"

namespace quib::rounding {
namespace {

// Of several NaNs the first comes back, at every width.
template <Floating T>
struct Mad {
  static Simd<T> compute(Simd<T> x, Simd<T> y, Simd<T> z) {
    return add_in_order(multiply_in_order(x, y), z);
  }
};

// No tier has the instruction, so every lane is done in software.
template <Floating T>
struct Fma {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sfma_cout_rare, __ocl_quib_dfma_cout_rare);

  static FastPath<Simd<T>> compute(Simd<T> x, Simd<T> /*y*/, Simd<T> /*z*/) {
    return {.value = x, .special = every_lane<T>()};
  }
};

}  // namespace

QUIB_EXPORT(madf, Mad<float>);
QUIB_EXPORT(mad, Mad<double>);
QUIB_EXPORT(fmaf, Fma<float>);
QUIB_EXPORT(fma, Fma<double>);

}  // namespace quib::rounding
