// One 16-byte register of lanes, and its operators.
//
// An operator is one instruction of the oldest tier. What would take a sequence (an unsigned or
// 64-bit comparison, say) is not defined, so that no cost hides behind a symbol. Integer arithmetic
// wraps, signed or not.
#pragma once

#include "frame/scalar.h"

#ifdef __SSE4_1__
#include <smmintrin.h>
#else
#include <pmmintrin.h>
#endif

namespace quib {

#ifdef __SSE4_1__
inline constexpr bool has_sse41 = true;
#else
inline constexpr bool has_sse41 = false;
#endif

template <class T>
struct CompilerVector {
  using Type [[gnu::vector_size(16)]] = T;
};

template <class T>
struct Simd {
  using Lane = T;
  using Raw = typename CompilerVector<T>::Type;
  static constexpr int lanes = 16 / sizeof(T);

  Raw raw;

  Simd() = default;
  constexpr explicit Simd(Raw value) : raw(value) {}

  // The value in every lane. An integer literal may stand for a register, since it becomes a memory
  // operand. A floating one would be rebuilt on every call: it belongs in a constant block.
  constexpr explicit(Floating<T>) Simd(T value) : raw(repeat(value)) {}

  T operator[](int lane) const { return raw[lane]; }

 private:
  static constexpr Raw repeat(T value) {
    if constexpr (lanes == 4) {
      return Raw{value, value, value, value};
    } else {
      return Raw{value, value};
    }
  }
};

using F32 = Simd<float>;
using F64 = Simd<double>;
using I32 = Simd<int32_t>;
using U32 = Simd<uint32_t>;
using I64 = Simd<int64_t>;
using U64 = Simd<uint64_t>;

// The same 16 bytes, read as other lanes. Also the way to and from the intrinsics' types.
template <class To, class T>
To as(Simd<T> x) {
  if constexpr (std::is_class_v<To>) {
    return To(reinterpret_cast<typename To::Raw>(x.raw));
  } else {
    return reinterpret_cast<To>(x.raw);
  }
}

template <class To>
To as(__m128i x) {
  return To(reinterpret_cast<typename To::Raw>(x));
}

template <class T>
Simd<Unsigned<T>> bits(Simd<T> x) {
  return as<Simd<Unsigned<T>>>(x);
}

template <class T>
Simd<Signed<T>> signed_bits(Simd<T> x) {
  return as<Simd<Signed<T>>>(x);
}

// The outcome of a comparison: each lane is all ones or all zeros.
template <class Bits>
struct Mask {
  using Lane = Bits;
  static constexpr int lanes = Simd<Bits>::lanes;

  Simd<Bits> ones;

  friend Mask operator&(Mask a, Mask b) { return {a.ones & b.ones}; }
  friend Mask operator|(Mask a, Mask b) { return {a.ones | b.ones}; }
  friend Mask operator^(Mask a, Mask b) { return {a.ones ^ b.ones}; }
  friend Mask operator~(Mask a) { return {~a.ones}; }
};

using Mask32 = Mask<uint32_t>;
using Mask64 = Mask<uint64_t>;
template <class T>
using MaskOf = Mask<Unsigned<T>>;

// clang-format off

// Floating lanes. Only != holds for a NaN.
template <Floating T> Simd<T> operator+(Simd<T> a, Simd<T> b) { return Simd<T>(a.raw + b.raw); }
template <Floating T> Simd<T> operator-(Simd<T> a, Simd<T> b) { return Simd<T>(a.raw - b.raw); }
template <Floating T> Simd<T> operator*(Simd<T> a, Simd<T> b) { return Simd<T>(a.raw * b.raw); }
template <Floating T> Simd<T> operator/(Simd<T> a, Simd<T> b) { return Simd<T>(a.raw / b.raw); }

inline F32 operator&(F32 a, F32 b) { return F32(_mm_and_ps(a.raw, b.raw)); }
inline F64 operator&(F64 a, F64 b) { return F64(_mm_and_pd(a.raw, b.raw)); }
inline F32 operator|(F32 a, F32 b) { return F32(_mm_or_ps(a.raw, b.raw)); }
inline F64 operator|(F64 a, F64 b) { return F64(_mm_or_pd(a.raw, b.raw)); }
inline F32 operator^(F32 a, F32 b) { return F32(_mm_xor_ps(a.raw, b.raw)); }
inline F64 operator^(F64 a, F64 b) { return F64(_mm_xor_pd(a.raw, b.raw)); }

inline Mask32 operator==(F32 a, F32 b) { return {bits(F32(_mm_cmpeq_ps(a.raw, b.raw)))}; }
inline Mask64 operator==(F64 a, F64 b) { return {bits(F64(_mm_cmpeq_pd(a.raw, b.raw)))}; }
inline Mask32 operator!=(F32 a, F32 b) { return {bits(F32(_mm_cmpneq_ps(a.raw, b.raw)))}; }
inline Mask64 operator!=(F64 a, F64 b) { return {bits(F64(_mm_cmpneq_pd(a.raw, b.raw)))}; }
inline Mask32 operator<(F32 a, F32 b) { return {bits(F32(_mm_cmplt_ps(a.raw, b.raw)))}; }
inline Mask64 operator<(F64 a, F64 b) { return {bits(F64(_mm_cmplt_pd(a.raw, b.raw)))}; }
inline Mask32 operator<=(F32 a, F32 b) { return {bits(F32(_mm_cmple_ps(a.raw, b.raw)))}; }
inline Mask64 operator<=(F64 a, F64 b) { return {bits(F64(_mm_cmple_pd(a.raw, b.raw)))}; }
template <Floating T> MaskOf<T> operator>(Simd<T> a, Simd<T> b) { return b < a; }
template <Floating T> MaskOf<T> operator>=(Simd<T> a, Simd<T> b) { return b <= a; }

// The negated comparisons, which hold for a NaN.
inline Mask32 not_less(F32 a, F32 b) { return {bits(F32(_mm_cmpnlt_ps(a.raw, b.raw)))}; }
inline Mask64 not_less(F64 a, F64 b) { return {bits(F64(_mm_cmpnlt_pd(a.raw, b.raw)))}; }
inline Mask32 not_less_equal(F32 a, F32 b) { return {bits(F32(_mm_cmpnle_ps(a.raw, b.raw)))}; }
inline Mask64 not_less_equal(F64 a, F64 b) { return {bits(F64(_mm_cmpnle_pd(a.raw, b.raw)))}; }
inline Mask32 unordered(F32 a, F32 b) { return {bits(F32(_mm_cmpunord_ps(a.raw, b.raw)))}; }
inline Mask64 unordered(F64 a, F64 b) { return {bits(F64(_mm_cmpunord_pd(a.raw, b.raw)))}; }
inline Mask32 ordered(F32 a, F32 b) { return {bits(F32(_mm_cmpord_ps(a.raw, b.raw)))}; }
inline Mask64 ordered(F64 a, F64 b) { return {bits(F64(_mm_cmpord_pd(a.raw, b.raw)))}; }

// Integer lanes. The right operand takes the type of the left, so it may be a literal.
template <class T> using Operand = std::type_identity_t<Simd<T>>;

template <std::integral T> Simd<T> operator+(Simd<T> a, Operand<T> b) { return as<Simd<T>>(Simd<Unsigned<T>>(bits(a).raw + bits(b).raw)); }
template <std::integral T> Simd<T> operator-(Simd<T> a, Operand<T> b) { return as<Simd<T>>(Simd<Unsigned<T>>(bits(a).raw - bits(b).raw)); }
template <std::integral T> Simd<T> operator&(Simd<T> a, Operand<T> b) { return Simd<T>(a.raw & b.raw); }
template <std::integral T> Simd<T> operator|(Simd<T> a, Operand<T> b) { return Simd<T>(a.raw | b.raw); }
template <std::integral T> Simd<T> operator^(Simd<T> a, Operand<T> b) { return Simd<T>(a.raw ^ b.raw); }
template <std::integral T> Simd<T> operator~(Simd<T> a) { return Simd<T>(~a.raw); }
template <std::integral T> Simd<T> operator<<(Simd<T> a, int n) { return as<Simd<T>>(Simd<Unsigned<T>>(bits(a).raw << n)); }

inline U32 operator>>(U32 a, int n) { return U32(a.raw >> n); }
inline U64 operator>>(U64 a, int n) { return U64(a.raw >> n); }
inline I32 operator>>(I32 a, int n) { return I32(a.raw >> n); }  // copies the sign

inline Mask32 operator==(U32 a, U32 b) { return {as<U32>(_mm_cmpeq_epi32(as<__m128i>(a), as<__m128i>(b)))}; }
inline Mask32 operator==(I32 a, I32 b) { return bits(a) == bits(b); }

// Spelled out, because g++ turns a > -5 into !(-4 > a), which takes two comparisons.
inline Mask32 operator>(I32 a, I32 b) {
  auto greater = a.raw;
  asm("pcmpgtd %1, %0" : "+x"(greater) : "xm"(b.raw));
  return {bits(I32(greater))};
}
inline Mask32 operator<(I32 a, I32 b) { return b > a; }

// Bit operations between a number and a pattern give a number.
template <Floating T> Simd<T> operator&(Simd<T> a, Operand<Unsigned<T>> b) { return as<Simd<T>>(bits(a) & b); }
template <Floating T> Simd<T> operator|(Simd<T> a, Operand<Unsigned<T>> b) { return as<Simd<T>>(bits(a) | b); }
template <Floating T> Simd<T> operator^(Simd<T> a, Operand<Unsigned<T>> b) { return as<Simd<T>>(bits(a) ^ b); }

// a & ~b
inline F32 and_not(F32 a, F32 b) { return F32(_mm_andnot_ps(b.raw, a.raw)); }
inline F64 and_not(F64 a, F64 b) { return F64(_mm_andnot_pd(b.raw, a.raw)); }
template <std::integral T> Simd<T> and_not(Simd<T> a, Operand<T> b) { return as<Simd<T>>(_mm_andnot_si128(as<__m128i>(b), as<__m128i>(a))); }
template <class Bits> Mask<Bits> and_not(Mask<Bits> a, Mask<Bits> b) { return {and_not(a.ones, b.ones)}; }

// clang-format on

}  // namespace quib
