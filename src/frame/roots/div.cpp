// div(x, y) = x / y.
#include "frame/roots/callouts.h"
#include "frame/roots/division.h"

namespace quib::roots {

// Either zero as divisor reports a singularity, and so does 0 / 0, whose result is a NaN. A NaN
// divisor compares unequal to 0 and returns cout_ok.
extern "C" cout_status __ocl_quib_sdiv_cout_rare(const float* x, const float* y, float* result) {
  return deliver(result, *x / *y, *y == 0 ? cout_singularity : cout_ok);
}

extern "C" cout_status __ocl_quib_ddiv_cout_rare(const double* x, const double* y, double* result) {
  return deliver(result, *x / *y, *y == 0 ? cout_singularity : cout_ok);
}

namespace {

// The IEEE quotient.
template <Floating T>
struct Div {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sdiv_cout_rare, __ocl_quib_ddiv_cout_rare);

  // The value is already the quotient in special lanes too. In double, subnormal divisors are
  // special as well: x = y = 2^-1030 goes to the callout, which divides again and returns 1 with
  // cout_ok.
  static FastPath<Simd<T>> compute(Simd<T> x, Simd<T> y) {
    return {.value = x / y, .special = is_special_divisor(y)};
  }
};

// Within 2^-11, relative, while y and 1 / y are normal.
struct DivFloatNative {
  static F32 compute(F32 x, F32 y) { return x * reciprocal_estimate(y); }
};

struct DivDoubleNative {
  static F64 compute(F64 x, F64 y) { return x / y; }
};

// The single Dividend makes the fold in GroupedQuotient multiply x by the reciprocal, which rounds
// once more.
template <int N>
using GroupedDiv = GroupedQuotient<N, Vector<double, N>>;

}  // namespace

QUIB_EXPORT(divf, Div<float>);
QUIB_EXPORT(div, Div<double>);
QUIB_EXPORT_NATIVE(divf, DivFloatNative);
QUIB_EXPORT_NATIVE(div, GroupedAtOuterWidths<DivDoubleNative, GroupedDiv>);

}  // namespace quib::roots
