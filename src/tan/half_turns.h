// Angles in half turns, the unit of the pi-scaled functions. Their reduction is exact.
#pragma once

#include "frame/constants.h"
#include "frame/kernel.h"
#include "frame/lanes.h"

namespace quib::tan {

template <Floating T>
inline constexpr T rounded_pi = by_precision<T>(0x1.921fb6p1F, 0x1.921fb54442d18p1);

template <Floating T>
struct WholeTurnsData {
  Row<T> limit = by_precision<T>(0x1p31F, 0x1p59);
  Row<T> shifter = by_precision<T>(0x1.8p32F, 0x1.8p60);
};

template <Floating T>
inline constexpr WholeTurnsData<T> whole_turns_data;

// x less the nearest multiple of 512 (float) or 256 (double). From the limit on, every number is
// such a multiple, and is taken from itself. An infinity becomes a NaN.
template <Floating T>
Simd<T> without_whole_turns(Simd<T> x) {
  const auto& c = opaque(whole_turns_data<T>);
  const Simd<T> shifter = where(abs(x) < c.limit, c.shifter);
  return x - ((x + shifter) - shifter);
}

// After that reduction, a result is a NaN exactly where the argument is not finite.
template <Floating T>
FastPath<Simd<T>> nans_as_special(Simd<T> result) {
  return {.value = result, .special = unordered(result, result)};
}

}  // namespace quib::tan
