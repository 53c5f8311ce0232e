// The x87 format, with its 64-bit significand, and the control word that sets its precision.
#pragma once

#include "frame/scalar.h"

namespace quib::gamma {

using Extended = long double;

using quib::abs;
using quib::bits;

constexpr Extended abs(Extended x) { return __builtin_fabsl(x); }

struct alignas(Extended) ExtendedBits {
  static constexpr int bias = 16383;
  static constexpr int top_exponent_field = 0x7fff;  // of infinities and NaNs

  uint64_t significand;  // its integer bit is explicit
  std::uint16_t sign_and_exponent;
};

// With a bit_cast, g++ reads the exponent together with its padding, and that load stalls.
inline ExtendedBits bits(Extended x) {
  ExtendedBits pattern;
  asm("fstpt %0" : "=m"(pattern) : "t"(x) : "st");
  return pattern;
}

inline Extended f80(ExtendedBits pattern) { return std::bit_cast<Extended>(pattern); }

// While this lives, the x87 unit rounds to 64 bits, whatever precision the caller had chosen.
//
// The compiler does not know that arithmetic depends on the control word, but it moves no load or
// store across a change. So read the argument from memory, and write the result, within the scope.
class FullPrecision {
 public:
  FullPrecision() {
    asm volatile("fnstcw %0" : "=m"(saved_) : : "memory");
    if (was_reduced()) [[unlikely]] {
      load(saved_ | precision_field);
    }
  }

  ~FullPrecision() {
    if (was_reduced()) [[unlikely]] {
      load(saved_);
    }
  }

  FullPrecision(const FullPrecision&) = delete;
  FullPrecision& operator=(const FullPrecision&) = delete;

 private:
  static constexpr std::uint16_t precision_field = 0x300;  // both bits set: 64 bits

  static void load(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }
  bool was_reduced() const { return (saved_ & precision_field) != precision_field; }

  std::uint16_t saved_;
};

}  // namespace quib::gamma
