// The large-argument reduction: where on the circle a number of any size lies.
//
// The significand is multiplied by just those bits of 1/(2 pi) that matter in its binade, so whole
// turns are never formed. There is no branch, and the cost is the same for every argument.
#pragma once

#include "frame/arithmetic.h"
#include "frame/constants.h"
#include "frame/gather.h"
#include "sincos/tables/turn_windows.h"

namespace quib::sincos {

template <Floating T>
inline constexpr int steps_per_turn = by_precision<T>(256, 512);

// The angle 2 pi * step / steps_per_turn + hi + lo.
template <Floating T>
struct ReducedAngle {
  Simd<Unsigned<T>> step;  // below steps_per_turn, for any argument bits
  Simd<T> hi;              // in radians, at most half a step
  Simd<T> lo;
};

namespace reduction {

template <Floating T>
struct Data {
  Row<T> shifter = by_precision<T>(0x1.8p15F, 0x1.8p43);  // its last place is one step
  Row<T> two_pi = by_precision<T>(0x1.921fb6p2F, 0x1.921fb54442d18p2);
  Row<T> two_pi_hi = by_precision<T>(0x1.922p2F, 0x1.921fb54p2);  // 12 or 27 bits
  Row<T> two_pi_lo = by_precision<T>(-0x1.2aeef4p-16F, 0x1.10b4611a62633p-28);
  Row<T> tiny_bound = 0x1p-20F;
  Row<Unsigned<T>> step_mask = steps_per_turn<T> - 1;
  Row<Unsigned<T>> leading_bits = by_precision<T>(0xfffff000, 0xfffffffff8000000);  // 12 or 26
};

template <Floating T>
inline constexpr Data<T> data;

inline auto windows_of(F32 x) {
  return Entries(__ocl_quib_ssin_reduction_data, bits(abs(x)) >> Format<float>::fraction_bits);
}

inline auto windows_of(F64 x) {
  return Entries(__ocl_quib_dsin_reduction_data, bits(abs(x)) >> Format<double>::fraction_bits);
}

// A limb is half a lane, so the product of two fills one.
template <class Word>
struct LimbProduct {
  Simd<Word> high;
  Simd<Word> low;
  Simd<Word> whole;
};

// The limb times the low half of the word.
inline LimbProduct<uint32_t> multiply(U32 limb, U32 word) {
  const auto high = as<U32>(_mm_mulhi_epu16(as<__m128i>(limb), as<__m128i>(word)));
  const auto low = as<U32>(_mm_mullo_epi16(as<__m128i>(limb), as<__m128i>(word)));
  return {high, low, high << 16 | low};
}

inline LimbProduct<uint64_t> multiply(U64 limb, U64 word) {
  const U64 whole = multiply_low_words(limb, word);
  return {whole >> 32, whole & 0xffffffff, whole};
}

// The first two words of the fraction of |x| / (2 pi), short by less than 3 in the last place.
// A long multiplication of two limbs by six, without the columns above the point and below the
// second word. The implicit bit is set whatever the exponent.
template <Floating T>
HiLo<Simd<Unsigned<T>>> fraction_of_turn(Simd<T> x) {
  using Word = Unsigned<T>;
  using Words = Simd<Word>;
  constexpr int limb_bits = 4 * sizeof(Word);
  constexpr Word limb_mask = (Word{1} << limb_bits) - 1;
  constexpr Word implicit_bit = Format<T>::fraction_mask + 1;

  const auto window = windows_of(x);
  const auto [a, b] = window.template adjacent<2>(&TurnWindow<Word>::high);
  const Words c = window(&TurnWindow<Word>::low);
  const Words m_high = ((bits(x) & Format<T>::fraction_mask) | implicit_bit) >> limb_bits;
  const Words m_low = bits(x) & limb_mask;

  // The column of one limb of the window, with what reaches it from the limb below.
  const auto column = [&](Words limb, Words below, Words carry) {
    return multiply(m_low, limb).low + multiply(m_high, below).whole + multiply(m_low, below).high +
           carry;
  };
  const Words column0 = column(b, c >> limb_bits, multiply(m_high, c).high);
  const Words column1 = column(b >> limb_bits, b, column0 >> limb_bits);
  const Words column2 = column(a, b >> limb_bits, column1 >> limb_bits);
  const Words column3 = column(a >> limb_bits, a, column2 >> limb_bits);
  return {column3 << limb_bits | (column2 & limb_mask),
          column1 << limb_bits | (column0 & limb_mask)};
}

// top + middle + last = 1 + that fraction, exactly. Each piece has the sign of x.
template <Floating T>
struct Turns {
  Simd<T> top;
  Simd<T> middle;
  Simd<T> last;
};

// The bits are cut into fraction fields, and each is put under the exponent of its place.
template <Floating T>
Turns<T> turns_in(Simd<T> x) {
  constexpr int field_bits = Format<T>::fraction_bits;
  constexpr int spare_bits = 8 * sizeof(T) - field_bits;
  const auto [hi, lo] = fraction_of_turn(x);
  const auto unit = [&](int exponent) { return sign_of(x) | bits(power_of_two<T>(exponent)); };
  const auto below = [](Simd<T> one, auto field) {
    return (one | (field & Format<T>::fraction_mask)) - one;
  };
  return {
      .top = unit(0) | hi >> spare_bits,
      .middle = below(unit(-field_bits), hi << (field_bits - spare_bits) | lo >> 2 * spare_bits),
      .last = below(unit(-2 * field_bits), lo << (field_bits - 2 * spare_bits))};
}

// 2 pi * (turns + tail). The product of the two high parts is exact.
template <Floating T>
HiLo<Simd<T>> to_radians(Simd<T> turns, Simd<T> tail) {
  const auto& c = opaque(data<T>);
  const auto [hi, lo] = split_by_mask(turns, c.leading_bits);
  return fast_two_sum(hi * c.two_pi_hi,
                      (lo * c.two_pi_hi + hi * c.two_pi_lo) + (tail * c.two_pi + lo * c.two_pi_lo));
}

}  // namespace reduction

// x modulo 2 pi, within 2^-40 (float) or 2^-83 (double). Negating x negates all three fields, the
// step modulo a turn.
//
// Up to 2^-20 the step is 0, hi is x itself and lo is +0. An infinity counts as the power of two
// after the largest number. A NaN gives the step of its bits, and hi = lo = +0.
template <Floating T>
ReducedAngle<T> reduce_large_argument(Simd<T> x) {
  const auto& c = opaque(reduction::data<T>);
  const auto [top, middle, last] = reduction::turns_in(x);
  const auto [whole_steps, pattern] = round_with_shifter(top, c.shifter);
  const auto [turns, error] = fast_two_sum(top - whole_steps, middle);
  const auto [hi, lo] = reduction::to_radians(turns, error + last);

  const auto reduced = abs(x) > c.tiny_bound;
  return {.step = pattern & c.step_mask,
          .hi = where(reduced, hi) | where(abs(x) <= c.tiny_bound, x),
          .lo = where(reduced, lo)};
}

}  // namespace quib::sincos
