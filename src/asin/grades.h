// The kernels of the two grades. Each reflects its argument, and leaves the rest to a Formula.
#pragma once

#include "asin/series.h"
#include "frame/kernel.h"

namespace quib::asin {

// The lanes with |x| >= 1 are special. A NaN is not: the arithmetic passes it on.
template <class Formula, const auto& Data, auto Callout>
struct General {
  using V = RegisterOf<Data>;
  static constexpr auto callout = Callout;

  static FastPath<V> compute(V x) {
    const auto& c = opaque(Data);
    // Not const, or g++ stores the mask to the stack for nothing.
    auto reflected = reflect<Grade::general>(x, c.reflection);
    return {.value = Formula::of(x, reflected, c),
            .special = reflected.m <= c.reflection.minus_one};
  }
};

// Right on all of [-1, 1], and a NaN elsewhere. The relative error is mostly the polynomial's:
// up to 2^-14.0 found in float and 2^-29.8 in double.
template <class Formula, const auto& Data>
struct Native {
  using V = RegisterOf<Data>;

  static V compute(V x) {
    const auto& c = opaque(Data);
    return Formula::of(x, reflect<Grade::native>(x, c.reflection), c);
  }
};

}  // namespace quib::asin
