// Kernels for testing the frame. Their arithmetic is trivial, and their results show which path
// each lane took. tests/catalogue/probes.cpp has their models.
#include "frame/export.h"

namespace quib {
namespace {

// Changes every register that a callout may change.
void trample() {
  asm volatile(R"(.irp n, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
                  pcmpeqd %%xmm\n, %%xmm\n
                  .endr)"
               :
               :
               : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9",
                 "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
}

// The callout doubles what the fast path left in the slot, so a second visit would show.
template <Floating T>
struct Visit {
  static cout_status callout(const T* /*x*/, T* result) {
    trample();
    return deliver(result, *result + *result);
  }
  static FastPath<Simd<T>> compute(Simd<T> x) { return {.value = abs(x), .special = sign_bit(x)}; }
};

// One negative lane sends all lanes to Visit. The others are negated.
template <Floating T>
struct Fork {
  using Detour = Visit<T>;
  static MaskOf<T> takes_detour(Simd<T> x) { return sign_bit(x); }
  static Simd<T> compute(Simd<T> x) { return -x; }
};

// ---- The shapes of signatures

template <Floating T>
struct Three {
  static cout_status callout(const T* x, const T* y, const T* z, T* result) {
    return deliver(result, (*x - *y) / *z);
  }
  static FastPath<Simd<T>> compute(Simd<T> x, Simd<T> /*y*/, Simd<T> /*z*/) {
    return {.value = x, .special = every_lane<T>()};
  }
};

template <Floating T>
struct WithInt {
  static constexpr double floating_fill = 1;
  static cout_status callout(const T* /*x*/, const int32_t* n, T* result, int32_t* /*second*/) {
    return deliver(result, static_cast<T>(*n));
  }
  static FastPath<Two<Simd<T>, I32>, Mask32> compute(Simd<T> x, I32 n) {
    return {.value = {x, top_words(x) ^ n}, .special = n < 0};
  }
};

template <Floating T, bool AsPair>
struct Both {
  static constexpr bool returns_pair = AsPair;
  static Two<Simd<T>, Simd<T>> compute(Simd<T> x) { return {-x, abs(x)}; }
};

template <Floating T>
struct TwoAndPointer {
  static Two<Simd<T>, I32> compute(Simd<T> x, Simd<T> y) { return {x, top_words(y)}; }
};

template <Floating T>
struct ToInt {
  static I32 compute(Simd<T> x) { return top_words(x); }
};

struct FromInt {
  static F64 compute(I32 n) { return to_double(n); }
};

struct ToLong {
  static Vector<uint64_t, 4> compute(F32 x) {
    return {join_words(signed_bits(x), 0), join_words(shuffle<2, 3, 2, 3>(signed_bits(x)), 0)};
  }
};

struct FromLong {
  static F32 compute(Vector<uint64_t, 4> n) { return to_float(high_words(n.reg[0], n.reg[1])); }
};

}  // namespace

QUIB_EXPORT(visitf, Visit<float>);
QUIB_EXPORT(visit, Visit<double>);
QUIB_EXPORT(forkf, Fork<float>);
QUIB_EXPORT(fork, Fork<double>);
QUIB_EXPORT(threef, Three<float>);
QUIB_EXPORT(three, Three<double>);
QUIB_EXPORT(withintf, WithInt<float>);
QUIB_EXPORT(withint, WithInt<double>);
QUIB_EXPORT(bothf, Both<float, false>);
QUIB_EXPORT(both, Both<double, false>);
QUIB_EXPORT(pairf, Both<float, true>);
QUIB_EXPORT(pair, Both<double, true>);
QUIB_EXPORT(pointerf, TwoAndPointer<float>);
QUIB_EXPORT(pointer, TwoAndPointer<double>);
QUIB_EXPORT(tointf, ToInt<float>);
QUIB_EXPORT(toint, ToInt<double>);
QUIB_EXPORT(fromint, FromInt);
QUIB_EXPORT(tolongf, ToLong);
QUIB_EXPORT(fromlongf, FromLong);

}  // namespace quib
