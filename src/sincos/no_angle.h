// Infinities and NaNs, which are no angle. The sine family and the tangent treat them alike.
#pragma once

#include "frame/callout.h"
#include "frame/fields.h"
#include "frame/kernel.h"

namespace quib::sincos {

// A large path with a callout for them. The native grade leaves them the finite values that their
// bits reduce to.
template <class Large, auto Callout, class = decltype(Large::compute)>
struct WithCallout;

template <class Large, auto Callout, class Value, Floating T>
struct WithCallout<Large, Callout, Value(Simd<T>)> {
  static constexpr auto callout = Callout;

  static FastPath<Value, Mask32> compute(Simd<T> x) {
    return {.value = Large::compute(x), .special = is_not_finite(x)};
  }
};

// An infinity is a domain error, which its product with zero signals. A NaN is quieted.
template <Floating T>
cout_status deliver_nan(T x, std::type_identity_t<T> zero, auto*... results) {
  if (is_finite(x)) {
    return cout_ok;
  }
  const T nan = x * (is_infinite(x) ? zero : x);
  ((*results = nan), ...);
  return is_infinite(x) ? cout_domain : cout_ok;
}

}  // namespace quib::sincos
