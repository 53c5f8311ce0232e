// tanh(x), by a polynomial in |x| for each of many short intervals.
//
// The exponent and the leading fraction bits of x are the number of its interval. The first
// interval reaches down to zero, and on the last the polynomial is the constant 1. The native grade
// is the same but for the infinities, where that polynomial gives 0 * inf.
#include "exp/tables/tanh.h"

#include "exp/callouts.h"
#include "frame/export.h"
#include "frame/piecewise.h"

namespace quib::exp {
namespace {

constexpr float _kezsTanhHATab[2] = {1, -1};
constexpr double _kezdTanhHATab[2] = {1, -1};

// ---- float

// Sixteen cubics in each binade from 1/32 to 10, evaluated in double. Largest error: 1.026 ulp,
// over every argument.
struct TanhFloat {
  static constexpr auto callout = __ocl_quib_stanh_cout_rare;
  static constexpr Intervals<float, 16> intervals{0x1p-5F, std::size(__ocl_quib_stanh_data)};

  // For lanes 0 and 1.
  static F32 cubic(F32 magnitude, U32 interval) {
    const Entries entry(__ocl_quib_stanh_data, interval);
    const auto [c3, c2] = entry.adjacent<2>(&TanhCubic::polynomial, 0);
    const auto [c1, c0] = entry.adjacent<2>(&TanhCubic::polynomial, 2);
    return to_float(horner(to_double(magnitude), c3, c2, c1, c0));
  }

  static FastPath<F32> compute(F32 x) {
    const F32 magnitude = abs(x);
    const U32 interval = opaque(intervals).find(magnitude);
    const F32 low = cubic(magnitude, interval);
    const F32 high = cubic(high_halves(magnitude, magnitude), high_halves(interval, interval));
    return {.value = low_halves(low, high) | sign_of(x),
            .special = magnitude_bits(x) > 0x7f07ffff};  // 1.80775e38 and beyond
  }
};

using TanhFloatNative = WithoutCallout<TanhFloat>;

// ---- double

// Eight polynomials of degree 10 in each binade from 1/8 to 20. Largest error found: 1.510 ulp.
struct TanhDouble {
  static constexpr auto callout = __ocl_quib_dtanh_cout_rare;
  static constexpr Intervals<double, 8> intervals{0x1p-3, std::size(__ocl_quib_dtanh_data)};

  static FastPath<F64, Mask32> compute(F64 x) {
    const I32 top_word = high_words(abs(x));
    const U64 interval = opaque(intervals).find(abs(x));
    return {.value = evaluate_pieces(__ocl_quib_dtanh_data, interval, abs(x)) | sign_of(x),
            .special = (top_word < 0x1ff00000) |  // below 2^-512
                       (top_word > 0x7fe1ffff)};  // 1.0112e308 and beyond
  }
};

using TanhDoubleNative = WithoutCallout<TanhDouble>;

}  // namespace

extern "C" cout_status __ocl_quib_stanh_cout_rare(const float* x, float* result) {
  return deliver(result, is_nan(*x) ? *x + *x : _kezsTanhHATab[sign_bit(*x)]);
}

extern "C" cout_status __ocl_quib_dtanh_cout_rare(const double* x, double* result) {
  if (is_nan(*x)) {
    return deliver(result, *x + *x);
  }
  // For a tiny x the product is x, and raises the inexact flag unless that is zero.
  return deliver(result, abs(*x) >= 0x1p1023 ? _kezdTanhHATab[sign_bit(*x)] : *x * (1 + *x));
}

QUIB_EXPORT(tanhf, TanhFloat);
QUIB_EXPORT(tanh, TanhDouble);
QUIB_EXPORT_NATIVE(tanhf, TanhFloatNative);
QUIB_EXPORT_NATIVE(tanh, TanhDoubleNative);

}  // namespace quib::exp
