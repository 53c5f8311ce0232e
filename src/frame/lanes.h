// What a register can do beyond its operators: selection, signs, conversions, estimates and moves
// between lanes. The differences between instruction sets end here.
#pragma once

#include "frame/simd.h"

namespace quib {

template <class V>
V zero() {
  return V(typename V::Raw{});
}

// ---- Selection

// x where the mask holds, and +0 elsewhere.
template <class T>
Simd<T> where(MaskOf<T> mask, Simd<T> x) {
  return as<Simd<T>>(mask.ones) & x;
}

// +0 where the mask holds, and x elsewhere.
template <class T>
Simd<T> unless(MaskOf<T> mask, Simd<T> x) {
  return and_not(x, as<Simd<T>>(mask.ones));
}

template <class T>
Simd<T> select(MaskOf<T> mask, Simd<T> if_set, Simd<T> if_clear) {
#ifdef __SSE4_1__
  // Spelled out, because g++ turns the intrinsic into a second comparison of the mask.
  auto blend = if_clear.raw;
  asm("blendvps %2, %1, %0" : "+x"(blend) : "x"(if_set.raw), "Yz"(mask.ones.raw));
  return Simd<T>(blend);
#else
  return where(mask, if_set) | unless(mask, if_clear);
#endif
}

// b if either is a NaN, or both are zeros.
inline F32 min(F32 a, F32 b) { return F32(_mm_min_ps(a.raw, b.raw)); }
inline F64 min(F64 a, F64 b) { return F64(_mm_min_pd(a.raw, b.raw)); }
inline F32 max(F32 a, F32 b) { return F32(_mm_max_ps(a.raw, b.raw)); }
inline F64 max(F64 a, F64 b) { return F64(_mm_max_pd(a.raw, b.raw)); }

// ---- Signs

template <Floating T>
Simd<T> abs(Simd<T> x) {
  return x & Format<T>::magnitude_mask;
}

// The zero with the sign of x, to be ORed or XORed into a result.
template <Floating T>
Simd<T> sign_of(Simd<T> x) {
  return x & Format<T>::sign_mask;
}

template <Floating T>
Simd<T> operator-(Simd<T> x) {
  return x ^ Format<T>::sign_mask;
}

// The lanes whose top bit is set.
template <class T>
MaskOf<T> sign_bit(Simd<T> x) {
  const I32 words = as<I32>(x) >> 31;
  if constexpr (sizeof(T) == 4) {
    return {bits(words)};
  } else {
    return {as<U64>(_mm_shuffle_epi32(as<__m128i>(words), 0b11'11'01'01))};
  }
}

// -0 where the integer is odd, and +0 where it is even.
inline F32 sign_of_parity(U32 n) { return as<F32>(n << 31); }
inline F64 sign_of_parity(U64 n) { return as<F64>(n << 63); }

// |x| as an integer. These are ordered as the magnitudes are, with the NaNs above infinity.
inline I32 magnitude_bits(F32 x) { return signed_bits(abs(x)); }

// ---- Moves between lanes

// Lane i of the result is the lane of x that the i-th parameter names.
template <int Lane0, int Lane1, int Lane2, int Lane3, class T>
Simd<T> shuffle(Simd<T> x) {
  static_assert(sizeof(T) == 4);
  return as<Simd<T>>(_mm_shuffle_epi32(as<__m128i>(x), _MM_SHUFFLE(Lane3, Lane2, Lane1, Lane0)));
}

// The low 8 bytes of a, then those of b.
template <class T>
Simd<T> low_halves(Simd<T> a, Simd<T> b) {
  return as<Simd<T>>(F64(_mm_unpacklo_pd(as<__m128d>(a), as<__m128d>(b))));
}

// The high 8 bytes of a, then those of b.
template <class T>
Simd<T> high_halves(Simd<T> a, Simd<T> b) {
  return as<Simd<T>>(F64(_mm_unpackhi_pd(as<__m128d>(a), as<__m128d>(b))));
}

// Lane 0 of x, and zeros above it.
inline F32 lane_0_alone(F32 x) { return F32(_mm_move_ss(zero<F32>().raw, x.raw)); }

// ---- Between 64-bit and 32-bit lanes
//
// Beside a register of two 64-bit lanes, a register of 32-bit lanes counts in lanes 0 and 1 only.

template <class T>
I32 high_words(Simd<T> x) {
  static_assert(sizeof(T) == 8);
  return shuffle<1, 3, 1, 3>(as<I32>(x));
}

template <class T>
I32 low_words(Simd<T> x) {
  static_assert(sizeof(T) == 8);
  return shuffle<0, 2, 0, 2>(as<I32>(x));
}

// The four words of two registers.
template <class T>
I32 high_words(Simd<T> a, Simd<T> b) {
  static_assert(sizeof(T) == 8);
  return signed_bits(F32(_mm_shuffle_ps(as<__m128>(a), as<__m128>(b), 0b11'01'11'01)));
}

template <class T>
I32 low_words(Simd<T> a, Simd<T> b) {
  static_assert(sizeof(T) == 8);
  return signed_bits(F32(_mm_shuffle_ps(as<__m128>(a), as<__m128>(b), 0b10'00'10'00)));
}

inline U64 join_words(I32 high, I32 low) {
  return as<U64>(_mm_unpacklo_epi32(as<__m128i>(low), as<__m128i>(high)));
}

// The doubles with these high words and a low word of zero.
inline F64 from_high_words(I32 high) { return as<F64>(join_words(high, 0)); }

inline Mask64 widen(Mask32 mask) { return {as<U64>(shuffle<0, 0, 1, 1>(mask.ones))}; }
inline Mask32 narrow(Mask64 mask) { return {bits(high_words(mask.ones))}; }
inline U64 widen(U32 n) { return join_words(0, signed_bits(n)); }

// The same for lanes 2 and 3.
inline Mask64 widen_high(Mask32 mask) { return {as<U64>(shuffle<2, 2, 3, 3>(mask.ones))}; }
inline U64 widen_high(U32 n) { return as<U64>(_mm_unpackhi_epi32(as<__m128i>(n), __m128i{})); }

// Each lane by its own count. A count of 64 or more gives zero.
inline U64 shift_left(U64 n, U64 count) {
  const auto by = [&](U64 low) { return as<F64>(_mm_sll_epi64(as<__m128i>(n), as<__m128i>(low))); };
  return bits(F64(_mm_move_sd(by(high_halves(count, count)).raw, by(count).raw)));
}

// The full products of the low words.
inline U64 multiply_low_words(U64 a, U64 b) {
  return as<U64>(_mm_mul_epu32(as<__m128i>(a), as<__m128i>(b)));
}

// ---- Conversions. What does not fit an integer becomes 0x80000000.

inline F32 to_float(I32 n) { return F32(_mm_cvtepi32_ps(as<__m128i>(n))); }
inline F32 to_float(F64 x) { return F32(_mm_cvtpd_ps(x.raw)); }  // lanes 2 and 3 are zero
inline F64 to_double(I32 n) { return F64(_mm_cvtepi32_pd(as<__m128i>(n))); }
inline F64 to_double(F32 x) { return F64(_mm_cvtps_pd(x.raw)); }

template <Floating T>
Simd<T> to_floating(I32 n) {
  return by_precision<T>(to_float(n), to_double(n));
}

inline I32 round_to_int(F32 x) { return as<I32>(_mm_cvtps_epi32(x.raw)); }
inline I32 round_to_int(F64 x) { return as<I32>(_mm_cvtpd_epi32(x.raw)); }
inline I32 truncate_to_int(F32 x) { return as<I32>(_mm_cvttps_epi32(x.raw)); }
inline I32 truncate_to_int(F64 x) { return as<I32>(_mm_cvttpd_epi32(x.raw)); }

// ---- Roots and estimates

inline F32 sqrt(F32 x) { return F32(_mm_sqrt_ps(x.raw)); }
inline F64 sqrt(F64 x) { return F64(_mm_sqrt_pd(x.raw)); }

// Within 1.5 * 2^-12, relative. The last bits differ between processors.
inline F32 reciprocal_estimate(F32 x) { return F32(_mm_rcp_ps(x.raw)); }
inline F32 rsqrt_estimate(F32 x) { return F32(_mm_rsqrt_ps(x.raw)); }

// The same by way of floats, so x must be in their range.
inline F64 reciprocal_estimate(F64 x) { return to_double(reciprocal_estimate(to_float(x))); }
inline F64 rsqrt_estimate(F64 x) { return to_double(rsqrt_estimate(to_float(x))); }

}  // namespace quib
