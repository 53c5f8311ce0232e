// What every scalar logarithm does with the arguments that have no finite one.
#pragma once

#include "frame/callout.h"

namespace quib::log {

// The function is called for positive finite arguments only.
template <Floating T>
cout_status deliver_logarithm(T* result, T x, const auto& logarithm) {
  if (is_nan(x) || x == infinity<T>) {
    return deliver(result, x * x);
  }
  if (is_zero(x)) {
    return deliver(result, raise_pole<T>(/*negative=*/true), cout_singularity);
  }
  if (sign_bit(x)) {
    return deliver(result, raise_invalid<T>(), cout_domain);
  }
  return deliver(result, logarithm(x));
}

}  // namespace quib::log
