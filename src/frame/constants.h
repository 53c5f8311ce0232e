// Constant blocks: a struct of rows for each kernel, which its instructions read in place.
#pragma once

#include "frame/simd.h"

namespace quib {

// One constant on a cache line of its own: repeated over 32 bytes, then 32 bytes of zeros. A row is
// a register wherever one is expected.
template <class T>
struct alignas(64) Row : Simd<T> {
  consteval Row(T value) : Simd<T>(value), repeated(value) {}

  Simd<T> repeated;
  T zeros[32 / sizeof(T)]{};
};

static_assert(sizeof(Row<float>) == 64 && sizeof(Row<double>) == 64);

// For a kernel that is a template over its block: the register type that the block names.
template <const auto& Block>
using RegisterOf = typename std::remove_cvref_t<decltype(Block)>::Register;

// The block itself, with its contents hidden from the optimiser. A floating constant that g++ can
// see is loaded as a scalar and shuffled across the register on every call; one that it cannot see
// is a memory operand.
template <class Block>
const Block& opaque(const Block& block) {
  const Block* address = &block;
  asm("" : "+r"(address));
  return *address;
}

}  // namespace quib
