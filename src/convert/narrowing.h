// From four floating lanes of either precision to one register of 32-bit lanes. The conversions to
// int and uint go this way, so that each test and choice is made once for four doubles.
#pragma once

#include "convert/conversion.h"

namespace quib::convert {

using quib::round_to_int;
using quib::round_to_integral;

// Applies f to each register. It keeps the size of the lanes, but not always their type.
template <class T>
auto each_register(Quad<T> x, auto f) {
  Quad<typename decltype(f(x.reg[0]))::Lane> result;
  unrolled<Quad<T>::registers>([&](int i) { result.reg[i] = f(x.reg[i]); });
  return result;
}

template <Rounding Mode, Floating T>
Quad<T> round_to_integral(Quad<T> x) {
  return each_register(x, [](Simd<T> v) { return round_to_integral<Mode>(v); });
}

// The highest 32 bits of each lane.
template <class T>
I32 top_words(Quad<T> x) {
  if constexpr (sizeof(T) == 4) {
    return signed_bits(x.reg[0]);
  } else {
    return high_words(x.reg[0], x.reg[1]);
  }
}

template <Floating T>
Mask32 is_nan(Quad<T> x) {
  return {bits(top_words(each_register(x, [](Simd<T> v) { return unordered(v, v).ones; })))};
}

inline I32 round_to_int(Quad<float> x) { return round_to_int(x.reg[0]); }
inline I32 round_to_int(Quad<double> x) {
  return low_halves(round_to_int(x.reg[0]), round_to_int(x.reg[1]));
}

}  // namespace quib::convert
