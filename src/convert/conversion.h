// What all conversions share.
//
// A conversion is exact or correctly rounded, in the mode that its name spells. It has no special
// lanes and no branch, and it leaves the processor's rounding mode alone.
#pragma once

#include "frame/export.h"
#include "frame/integral.h"

namespace quib::convert {

// With saturation a value beyond the integer type gives the nearest end of it, and a NaN gives 0.
// Without, both give the indefinite integer, which has only its top bit set.
enum class Saturation { off, on };

// Four lanes: one register of 32-bit ones, or two of 64-bit ones.
template <class T>
using Quad = Vector<T, 4>;

// The 32 bits of 2^n that hold its sign and exponent.
template <Floating T>
constexpr int32_t top_word_of_power(int n) {
  return top_word(power_of_two<T>(n));
}

// -n where the mask holds, and n elsewhere.
template <std::integral T>
Simd<T> negate_where(MaskOf<T> mask, Simd<T> n) {
  const auto minus_one = as<Simd<T>>(mask.ones);
  return (n ^ minus_one) - minus_one;
}

}  // namespace quib::convert

// Exports Kernel<mode, ...> in the four modes, under the names <family><mode><suffix>.
// NOLINTBEGIN(bugprone-macro-parentheses): Kernel names a template
#define QUIB_EXPORT_EACH_MODE(family, suffix, Kernel, ...)                                     \
  QUIB_EXPORT(family##rtn##suffix, Kernel<Rounding::nearest_even __VA_OPT__(, ) __VA_ARGS__>); \
  QUIB_EXPORT(family##down##suffix, Kernel<Rounding::down __VA_OPT__(, ) __VA_ARGS__>);        \
  QUIB_EXPORT(family##up##suffix, Kernel<Rounding::up __VA_OPT__(, ) __VA_ARGS__>);            \
  QUIB_EXPORT(family##rtz##suffix, Kernel<Rounding::toward_zero __VA_OPT__(, ) __VA_ARGS__>)
// NOLINTEND(bugprone-macro-parentheses)
