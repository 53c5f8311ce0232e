// A hint to the compiler, for kernels that are short of registers.
#pragma once

#include "frame/simd.h"

namespace quib {

// x, computed here. g++ puts off a value that is used once until that use, and keeps all its
// operands in registers meanwhile. Each register beyond xmm5 costs a save.
template <class T>
Simd<T> settled(Simd<T> x) {
  auto raw = x.raw;
  asm("" : "+x"(raw));
  return Simd<T>(raw);
}

}  // namespace quib
