// fabs, copysign and nan. They only move bits: no flag is raised, and a signalling NaN stays one.
#include "frame/export.h"

namespace quib::rounding {
namespace {

template <Floating T>
struct Fabs {
  static Simd<T> compute(Simd<T> x) { return abs(x); }
};

template <Floating T>
struct Copysign {
  static Simd<T> compute(Simd<T> x, Simd<T> y) { return abs(x) | sign_of(y); }
};

// A quiet NaN whose sign and payload are those bits of the code.
template <Floating T>
struct Nan {
  static constexpr int integer_fill = 0;

  static Simd<T> compute(Simd<Unsigned<T>> code) {
    return as<Simd<T>>(code | by_precision<T>(0x7fc00000U, 0x7ff8000000000000U));
  }
};

}  // namespace

QUIB_EXPORT(fabsf, Fabs<float>);
QUIB_EXPORT(fabs, Fabs<double>);
QUIB_EXPORT(copysignf, Copysign<float>);
QUIB_EXPORT(copysign, Copysign<double>);
QUIB_EXPORT(nanf, Nan<float>);
QUIB_EXPORT(nan, Nan<double>);

}  // namespace quib::rounding
