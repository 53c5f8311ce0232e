// inv(x) = 1 / x.
#include "frame/roots/callouts.h"
#include "frame/roots/division.h"

namespace quib::roots {

// The quotient is formed in double, then rounded to float. Either zero gives an infinity of its
// own sign.
extern "C" cout_status __ocl_quib_sinv_cout_rare(const float* x, float* result) {
  return deliver(result, static_cast<float>(1.0 / *x), *x == 0 ? cout_singularity : cout_ok);
}

extern "C" cout_status __ocl_quib_dinv_cout_rare(const double* x, double* result) {
  return deliver(result, 1.0 / *x, *x == 0 ? cout_singularity : cout_ok);
}

namespace {

// The IEEE quotient.
struct InvFloat {
  static constexpr auto callout = __ocl_quib_sinv_cout_rare;

  static FastPath<F32> compute(F32 x) {
    return {.value = opaque(__ocl_quib_sdiv_data).one / x, .special = is_special_divisor(x)};
  }
};

struct InvDouble {
  static constexpr auto callout = __ocl_quib_dinv_cout_rare;

  // x = 2^-1030 is special although it is not 0: the callout's division overflows to infinity, and
  // the status stays cout_ok.
  static FastPath<F64> compute(F64 x) {
    return {.value = opaque(__ocl_quib_ddiv_data).one / x, .special = is_special_divisor(x)};
  }
};

struct InvFloatNative {
  static F32 compute(F32 x) { return reciprocal_estimate(x); }
};

using InvDoubleNative = WithoutCallout<InvDouble>;

// With no Dividend, the fold in GroupedQuotient leaves the reciprocal as it is.
template <int N>
using GroupedInv = GroupedQuotient<N>;

}  // namespace

QUIB_EXPORT(invf, InvFloat);
QUIB_EXPORT(inv, InvDouble);
QUIB_EXPORT_NATIVE(invf, InvFloatNative);
// Width 1 lies outside 2 to 4, so it is grouped too, on at least two lanes.
QUIB_EXPORT_NATIVE(inv, GroupedAtOuterWidths<InvDoubleNative, GroupedInv>);

}  // namespace quib::roots
