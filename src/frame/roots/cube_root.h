// The fast path of cbrt and rcbrt: x^(p/3), for the power p = 1 or -1.
//
// Write x = +-8^n * 2^k * c * (1 + u), where k is 0, 1 or 2 and c is the midpoint of the 32nd of
// [1, 2) that holds the significand. Then |u| <= 1/65, and
//
//   x^(p/3) = +-2^(p n) * (2^k c)^(p/3) * (1 + u)^(p/3):
//
// a scale, one of 96 tabulated roots, and a polynomial.
#pragma once

#include "frame/arithmetic.h"
#include "frame/fields.h"
#include "frame/gather.h"
#include "frame/roots/tables/cube_roots.h"

namespace quib::roots {

template <Floating T, int Power, int Terms>
struct CubeRootData {
  using F = Format<T>;
  using Bits = Unsigned<T>;

  Row<T> polynomial[Terms];  // ((1 + u)^(p/3) - 1) / u

  Row<Bits> fraction_mask = F::fraction_mask;
  Row<Bits> midpoint_mask = Bits{63} << (F::fraction_bits - 6);
  Row<T> minus_one = -1;
  Row<T> minus_first_midpoint = -1.015625;
  Row<Bits> interval_mask = 31;
  Row<Bits> sign_mask = F::sign_mask;
  Row<Bits> magnitude_mask = F::magnitude_mask;
  Row<Bits> scale_bias = F::bias - Power * (F::bias / 3);
  WordRange normal = positive_normals<T>;
};

// Of a biased exponent: the quotient is n + bias / 3, and the remainder k.
template <class V>
struct Thirds {
  V quotient;
  V remainder;
};

// The bias of float is 3 * 42 + 1, so this divides e - 1: the quotient is 1365 e / 4096. For e = 0
// the remainder is -1.
inline Thirds<U32> divide_exponent(U32 e) {
  const U32 five = e + (e << 2);
  const U32 q = (five + (five << 4) + (five << 8)) >> 12;
  return {q, e - 1 - (q + q + q)};
}

// The bias of double is 3 * 341. The quotient 5462 e / 16384 is right for every e.
inline Thirds<U64> divide_exponent(U64 e) {
  const U64 q = multiply_low_words(e, 5462) >> 14;
  return {q, e - (q + q + q)};
}

inline F32 minus_reciprocal_of_midpoint(U32 interval) {
  return gather(cube_reciprocals_float, interval);
}
inline F64 minus_reciprocal_of_midpoint(U64 interval) {
  return gather(cube_reciprocals_double, interval);
}

template <Floating T>
struct CubeReduction {
  Simd<T> u;
  Simd<T> scale;            // +-2^(p n)
  Simd<Unsigned<T>> index;  // of 2^k c: below 96, whatever x is
  Mask32 special;           // x is not normal
};

template <Floating T, int Power, int Terms>
CubeReduction<T> reduce_by_eights(Simd<T> x, const CubeRootData<T, Power, Terms>& c) {
  constexpr int fraction_bits = Format<T>::fraction_bits;
  const Simd<T> magnitude = x & c.magnitude_mask;
  const Mask32 special = c.normal.excludes(magnitude);
  const auto [q, k] = divide_exponent(bits(magnitude) >> fraction_bits);
  const auto interval = (bits(x) >> (fraction_bits - 5)) & c.interval_mask;
  auto index = interval + (k << 5);
  if constexpr (std::same_as<T, float>) {
    index = unless(special, index);  // k = -1 would point before the table
  }

  const Simd<T> minus_significand = (x & c.fraction_mask) | c.minus_one;
  const Simd<T> minus_midpoint = (x & c.midpoint_mask) | c.minus_first_midpoint;
  const Simd<T> u = (minus_significand - minus_midpoint) * minus_reciprocal_of_midpoint(interval);
  const auto scale_field = Power > 0 ? c.scale_bias + q : c.scale_bias - q;
  return {u, (x & c.sign_mask) | (scale_field << fraction_bits), index, special};
}

// From a table of roots in two parts.
template <Floating T, int Terms>
Simd<T> cube_root(const CubeReduction<T>& r, const HiLo<T> (&roots)[96],
                  const Row<T> (&polynomial)[Terms]) {
  const auto [hi, lo] = Entries(roots, r.index).template adjacent<2>(&HiLo<T>::hi);
  const Simd<T> root = hi * r.scale;
  return (horner(r.u, polynomial) * (r.u * root) + lo * r.scale) + root;
}

// From a table of single numbers.
template <Floating T, int Terms>
Simd<T> cube_root(const CubeReduction<T>& r, const T (&roots)[96],
                  const Row<T> (&polynomial)[Terms]) {
  const Simd<T> root = gather(roots, r.index) * r.scale;
  return horner(r.u, polynomial) * (r.u * root) + root;
}

template <Floating T, const auto& Roots, const auto& Data, auto Callout>
struct CubeRoot {
  static constexpr auto callout = Callout;

  static FastPath<Simd<T>, Mask32> compute(Simd<T> x) {
    const auto& c = opaque(Data);
    auto reduced = reduce_by_eights(x, c);  // not const, or g++ keeps it in memory
    return {.value = cube_root(reduced, Roots, c.polynomial), .special = reduced.special};
  }
};

// An argument that is not normal gives a finite number that means nothing.
template <Floating T, const auto& Roots, const auto& Data>
struct NativeCubeRoot {
  static Simd<T> compute(Simd<T> x) {
    const auto& c = opaque(Data);
    return cube_root(reduce_by_eights(x, c), Roots, c.polynomial);
  }
};

}  // namespace quib::roots
