// Operations whose operands stay in the order written. Of two NaNs the first comes out; with + and
// *, g++ decides which that is.
#pragma once

#include "frame/simd.h"

namespace quib {

inline F32 add_in_order(F32 a, F32 b) {
  auto sum = a.raw;
  asm("addps %1, %0" : "+x"(sum) : "xm"(b.raw));
  return F32(sum);
}

inline F64 add_in_order(F64 a, F64 b) {
  auto sum = a.raw;
  asm("addpd %1, %0" : "+x"(sum) : "xm"(b.raw));
  return F64(sum);
}

inline F32 multiply_in_order(F32 a, F32 b) {
  auto product = a.raw;
  asm("mulps %1, %0" : "+x"(product) : "xm"(b.raw));
  return F32(product);
}

inline F64 multiply_in_order(F64 a, F64 b) {
  auto product = a.raw;
  asm("mulpd %1, %0" : "+x"(product) : "xm"(b.raw));
  return F64(product);
}

}  // namespace quib
