// The one header that an operation includes, and the line that exports a kernel at all six widths:
//
//   QUIB_EXPORT(expf, ExpFloat);               __ocl_quib_<tier>_expf1 ... expf16
//   QUIB_EXPORT_NATIVE(exp, ExpDoubleNative);  __ocl_quib_<tier>_exp1_native ... exp16_native
#pragma once

#include "frame/arithmetic.h"
#include "frame/callout.h"
#include "frame/constants.h"
#include "frame/entry.h"
#include "frame/fields.h"
#include "frame/gather.h"
#include "frame/kernel.h"

#define QUIB_EXPORT(name, ...) QUIB_WIDTHS(QUIB_TIER, name, , __VA_ARGS__)
#define QUIB_EXPORT_NATIVE(name, ...) QUIB_WIDTHS(QUIB_TIER, name, _native, __VA_ARGS__)

#define QUIB_WIDTHS(tier, name, grade, ...)      \
  QUIB_ENTRY(tier, name, 1, grade, __VA_ARGS__)  \
  QUIB_ENTRY(tier, name, 2, grade, __VA_ARGS__)  \
  QUIB_ENTRY(tier, name, 3, grade, __VA_ARGS__)  \
  QUIB_ENTRY(tier, name, 4, grade, __VA_ARGS__)  \
  QUIB_ENTRY(tier, name, 8, grade, __VA_ARGS__)  \
  QUIB_ENTRY(tier, name, 16, grade, __VA_ARGS__) \
  static_assert(true)

// `flatten` inlines the kernel and all that it calls, and `copy` applies the entry's convention.
// clang-format off
#define QUIB_ENTRY(tier, name, width, grade, ...)                            \
  extern "C" [[gnu::visibility("default"), gnu::flatten,                     \
               gnu::copy((frame::EntryAt<__VA_ARGS__, width>::Abi::model))]] \
  frame::EntryAt<__VA_ARGS__, width>::Returned                               \
  __ocl_quib_##tier##_##name##width##grade() {                               \
    return frame::EntryAt<__VA_ARGS__, width>::enter();                      \
  }
// clang-format on
