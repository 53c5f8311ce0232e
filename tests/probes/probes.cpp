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

}  // namespace

QUIB_EXPORT(visitf, Visit<float>);
QUIB_EXPORT(visit, Visit<double>);
QUIB_EXPORT(forkf, Fork<float>);
QUIB_EXPORT(fork, Fork<double>);

}  // namespace quib
