// What the scalar callouts share: their status codes, and special results that raise their flags.
//
// A callout recomputes one special lane. It is an ordinary System V function that takes the
// addresses of the lane's arguments, then of its results, which hold the fast path's values:
//
//   extern "C" cout_status __ocl_quib_sexp_cout_rare(const float* x, float* result);
#pragma once

#include <limits>

#include "frame/scalar.h"

namespace quib {

// No export reads it.
enum cout_status : int {
  cout_ok = 0,           // any ordinary result, and a NaN from a NaN
  cout_domain = 1,       // a NaN from arguments that are not
  cout_singularity = 2,  // an infinity from finite arguments, exactly
  cout_overflow = 3,
  cout_underflow = 4,  // subnormal results too
};

// Stores a callout's result and passes on its status: `return deliver(result, x * x);`.
template <class T>
cout_status deliver(T* slot, std::type_identity_t<T> value, cout_status status = cout_ok) {
  *slot = value;
  return status;
}

template <Floating T>
inline constexpr T infinity = std::numeric_limits<T>::infinity();

// Pairs to be indexed by a sign bit. The large and the small ones leave the range when squared.
inline constexpr double _infs[2] = {infinity<double>, -infinity<double>};
inline constexpr float _own_large_value_32[2] = {0x1p100F, -0x1p100F};
inline constexpr float _own_small_value_32[2] = {0x1p-100F, -0x1p-100F};
inline constexpr double _own_large_value_64[2] = {0x1p1000, -0x1p1000};
inline constexpr double _own_small_value_64[2] = {0x1p-1000, -0x1p-1000};

// x, unknown to the compiler. Arithmetic on it is done when the code runs, and raises its flags.
template <Floating T>
T at_run_time(T x) {
  asm volatile("" : "+x"(x));
  return x;
}

// Keeps a computation that is done only for its flags.
void discard(Floating auto x) { asm volatile("" : : "x"(x)); }

// An infinity, with the overflow and inexact flags.
template <Floating T>
T raise_overflow(bool negative = false) {
  const T* large = by_precision<T>(_own_large_value_32, _own_large_value_64);
  return at_run_time(large[negative]) * large[0];
}

// A zero, with the underflow and inexact flags.
template <Floating T>
T raise_underflow(bool negative = false) {
  const T* small = by_precision<T>(_own_small_value_32, _own_small_value_64);
  return at_run_time(small[negative]) * small[0];
}

// An infinity, with the divide-by-zero flag.
template <Floating T>
T raise_pole(bool negative = false) {
  return (negative ? T{-1} : T{1}) / at_run_time(T{0});
}

// The default NaN (negative, quiet, no payload), with the invalid flag.
template <Floating T>
T raise_invalid() {
  return at_run_time(T{0}) * infinity<T>;
}

}  // namespace quib
