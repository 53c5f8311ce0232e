// Steps that many kernels and callouts take. Each works on numbers and on registers alike, and
// rounds in exactly the order written.
#pragma once

#include <cstddef>
#include <utility>

#include "frame/lanes.h"

namespace quib {

// Calls f(0), ..., f(N - 1) without a loop. The index is a compile-time constant.
template <int N>
void unrolled(auto f) {
  [&]<int... I>(std::integer_sequence<int, I...>) { (f(std::integral_constant<int, I>{}), ...); }
  (std::make_integer_sequence<int, N>{});
}

// (...(c[0] * x + c[1]) * x + ...) * x + c[N - 1]: the leading coefficient comes first.
template <class V, class Coefficient, std::size_t N>
V horner(V x, const Coefficient (&c)[N]) {
  V sum = c[0];
  unrolled<N - 1>([&](int i) { sum = sum * x + c[i + 1]; });
  return sum;
}

// The same, with the coefficients listed.
template <class V>
V horner(V x, std::type_identity_t<V> sum, const auto& next, const auto&... rest) {
  sum = sum * x + next;
  ((sum = sum * x + rest), ...);
  return sum;
}

// The unevaluated sum hi + lo.
template <class V>
struct HiLo {
  V hi;
  V lo;
};

// a + b exactly, given |a| >= |b|.
template <class V>
HiLo<V> fast_two_sum(V a, std::type_identity_t<V> b) {
  const V sum = a + b;
  return {sum, (a - sum) + b};
}

// a + b exactly, whatever their sizes.
template <class V>
HiLo<V> two_sum(V a, std::type_identity_t<V> b) {
  const V sum = a + b;
  const V b_share = sum - a;
  return {sum, (a - (sum - b_share)) + (b - b_share)};
}

// x exactly, with the last k bits of hi zero, for the factor 2^k + 1.
template <class V>
HiLo<V> split(V x, std::type_identity_t<V> factor) {
  const V scaled = factor * x;
  const V hi = scaled - (scaled - x);
  return {hi, x - hi};
}

// The same with at most half the digits in each part, so that products of such parts are exact.
template <Floating T>
HiLo<T> split_in_halves(T x) {
  return split(x, by_precision<T>(0x1p12F, 0x1p27) + 1);
}

// A pair whose high part is cut so. What it loses joins the low part.
template <Floating T>
HiLo<T> shortened(HiLo<T> x) {
  const auto [hi, rest] = split_in_halves(x.hi);
  return {hi, rest + x.lo};
}

// x exactly, with the 21 bits of its high word in hi.
inline HiLo<double> split_at_high_word(double x) {
  const double hi = f64(uint64_t{high_word(x)} << 32);
  return {hi, x - hi};
}

// x exactly, with only the bits of the mask in hi.
template <Floating T>
HiLo<Simd<T>> split_by_mask(Simd<T> x, Operand<Unsigned<T>> mask) {
  const Simd<T> hi = x & mask;
  return {hi, x - hi};
}

template <class V>
struct Shifted {
  V rounded;                    // x, rounded to a multiple of the shifter's last place
  decltype(bits(V{})) pattern;  // holds that multiple in its low bits, in two's complement
};

// Rounds x by adding and subtracting a shifter, such as 1.5 * 2^23, that has no bits to spare for
// the fraction.
template <class V>
Shifted<V> round_with_shifter(V x, std::type_identity_t<V> shifter) {
  const V sum = x + shifter;
  return {sum - shifter, bits(sum)};
}

}  // namespace quib
