// The reciprocal-table reduction. The significand of x is placed at m in [2^-10, 2^-9), and the
// processor's estimate of 1/m is rounded to an integer R from 512 to 1024. Then m R = 1 + r with
// |r| < 2^-9, and a table has log R. For floats, m lies in [2^-8, 2^-7) and R from 128 to 256.
//
// Every R that the estimate can give has its entry, so processors differ only in last bits.
#pragma once

#include "frame/integral.h"
#include "frame/tables/reciprocal_logarithms.h"
#include "log/steps.h"

namespace quib::log {

template <Floating T>
struct IntegerReciprocal {
  Simd<T> m;
  Simd<T> reciprocal;       // R
  Simd<Unsigned<T>> index;  // of R in a table
};

template <Floating T>
struct ReciprocalReduction {
  using V = Simd<T>;
  static constexpr T lowest_m = by_precision<T>(0x1p-8F, 0x1p-10);
  static constexpr T lowest_reciprocal = 1 / (2 * lowest_m);
  static constexpr T integer_shifter = by_precision<T>(0x1.8p23F, 0x1.8p52);

  Row<T> shifter = integer_shifter;
  Row<T> least_estimate = lowest_reciprocal;
  Row<T> one = 1;
  Row<T> tiny = by_precision<T>(0x1p-12F, 0x1p-31);
  Row<Unsigned<T>> magnitude_mask = Format<T>::magnitude_mask;
  Row<Unsigned<T>> short_sum_mask = by_precision<T>(0xffffff00, 0xfffffffffffffc00);  // 16, 43 bits

  IntegerReciprocal<T> invert(V x) const {
    const V m = (x & Format<T>::fraction_mask) | bits(lowest_m);
    V estimate = reciprocal_estimate(m);
    if constexpr (std::same_as<T, float> && !has_sse41) {
      // A caller that rounds down would get R = 127, and a 32-bit index that wraps far away.
      estimate = max(estimate, least_estimate);
    }
    const V reciprocal = nearest_integer(estimate, shifter);
    // Where the shifter did the rounding, this sum is at hand already.
    const auto pattern = bits((has_sse41 ? reciprocal : estimate) + shifter);
    return {m, reciprocal, pattern - bits(integer_shifter + lowest_reciprocal)};
  }

  // The power of two m / x, which is a normal number for x below 2^119 or 2^1013.
  static V scale(V x) {
    constexpr auto exponent_sum = bits(lowest_m) + bits(T{1});
    return as<V>(Simd(exponent_sum) - (bits(x) & Format<T>::exponent_mask));
  }

  // 1 + x, with so many bits moved from hi to lo that hi times R is exact. For a tiny x none need
  // to move, since R is a power of two.
  HiLo<V> short_one_plus(V x) const {
    const V larger = max(one, x);
    const V smaller = min(one, x);
    const V sum = (larger + smaller) & (((x & magnitude_mask) < tiny).ones | short_sum_mask);
    return {sum, (larger - sum) + smaller};
  }
};

// The bits of x above its fraction, as a number: the biased exponent, if x is positive.
inline F32 sign_and_exponent(F32 x) { return to_float(signed_bits(bits(x) >> 23)); }
inline F64 sign_and_exponent(F64 x) { return to_double(low_words(bits(x) >> 52)); }

// log x = e log 2 + table[index] + log(1 + r)
struct Centred {
  F64 r;
  F64 e;
  U64 index;
};

// Significands above sqrt 2 count as halves in the next binade. So on both sides of 1 the exponent
// is zero and the table's entry small, and nothing cancels.
struct CentredReduction : ReciprocalReduction<double> {
  Row<double> reciprocal_of_root_two = 724;
  Row<double> bias = 1023;
  Row<double> bias_less_one = 1022;
  Row<uint64_t> split_mask = 0xfffffffffc000000;  // 27 bits: both parts have exact products with R

  F64 exponent(F64 x, F64 reciprocal) const {
    // The bits of 1023 include those of 1022.
    return sign_and_exponent(x) -
           (where(reciprocal > reciprocal_of_root_two, bias) | bias_less_one);
  }

  template <Grade G>
  Centred reduce(F64 x) const {
    const auto [m, reciprocal, index] = invert(x);
    if constexpr (G == Grade::general) {
      const auto [hi, lo] = split_by_mask(m, split_mask);
      return {(hi * reciprocal - one) + lo * reciprocal, exponent(x, reciprocal), index};
    } else {
      return {m * reciprocal - one, exponent(x, reciprocal), index};
    }
  }
};

// log(1 + r) without its linear term. The native grade stops at r^3.
struct LogTail {
  Row<double> c2, c3, c4, c5;

  template <Grade G>
  F64 at(F64 r) const {
    const F64 square = r * r;
    if constexpr (G == Grade::general) {
      return ((c5 * r + c4) * square + (c3 * r + c2)) * square;
    } else {
      return (c3 * r + c2) * square;
    }
  }
};

inline constexpr LogTail ln_tail = {-0x1.ffffffffff81fp-2, 0x1.55555555543c5p-2,
                                    -0x1.0000148058ee1p-2, 0x1.9999cacdb4d0ap-3};

// The natural logarithm of a sum hi + lo, in which the inverse hyperbolic functions and the native
// log1p end. TableFreeCore is its twin for floats.
template <Grade G>
struct ReciprocalTableCore {
  CentredReduction reduction;
  LogTail tail = ln_tail;
  Row<double> ln2 = 0x1.62e42fefa39efp-1;

  HiLo<F64> one_plus(F64 x) const {
    return G == Grade::general ? reduction.short_one_plus(x) : one_plus_exactly(x, reduction.one);
  }

  Centred reduce(HiLo<F64> x) const {
    const auto [m, reciprocal, index] = reduction.invert(x.hi);
    const F64 factor = reciprocal * CentredReduction::scale(x.hi);
    const F64 r = (x.hi * factor - reduction.one) + x.lo * factor;
    return {r, reduction.exponent(x.hi, reciprocal), index};
  }

  F64 logarithm(Centred x) const {
    const F64 entry = gather(reciprocal_ln_table, x.index);
    if constexpr (G == Grade::general) {
      return ((tail.at<G>(x.r) + x.r) + entry) + x.e * ln2;
    } else {
      return tail.at<G>(x.r) + ((x.r + entry) + x.e * ln2);
    }
  }
};

}  // namespace quib::log
