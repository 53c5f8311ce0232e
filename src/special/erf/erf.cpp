// erf x, by a polynomial in |x| for each of many short intervals. On the last it is the constant 1.
//
// The native grade is the fast path alone. It turns an infinity into the NaN of 0 * inf.
#include "frame/export.h"
#include "frame/ordered.h"
#include "special/erf/callouts.h"
#include "special/erf/tables/erf_pieces.h"

namespace quib::erf {
namespace {

// ---- float

struct ErfFloatData {
  Row<uint32_t> sign_mask = Format<float>::sign_mask;
  Row<uint32_t> magnitude_mask = Format<float>::magnitude_mask;
  Row<uint32_t> head_mask = 0xfffff000;  // 12 bits
  Intervals<float, 16> intervals = float_erf_intervals;
  WordRange fast_range = {top_word(0x1p-62F), top_word(infinity<float>)};
};
constexpr ErfFloatData __ocl_quib_serf_data;

// Most of the linear term is the exact product of two 12-bit numbers, so little but the last
// addition rounds. Largest errors found: 0.737 ulp, and 1.012 below 2^-124, where the products
// underflow, which the general grade leaves to its callout.
struct ErfFloatNative {
  static F32 compute(F32 x) {
    const auto& c = opaque(__ocl_quib_serf_data);
    const F32 a = x & c.magnitude_mask;
    const Entries piece(float_erf_pieces, c.intervals.find(a));
    auto [centre, c4] = piece.adjacent<2>(&Quartic::centre);
    const F32 t = a - centre;
    auto [c3, c2] = piece.adjacent<2>(&Quartic::c3);
    const F32 curvature = horner(t, c4, c3, c2) * t;

    auto [c1_lo, c1_hi] = piece.adjacent<2>(&Quartic::c1_lo);
    const F32 tail = (curvature + c1_lo) * t;
    const auto [t_hi, t_lo] = split_by_mask(t, c.head_mask);
    const F32 exact = t_hi * c1_hi;
    const F32 rest = t_lo * c1_hi + tail;

    auto [c0_lo, c0_hi] = piece.adjacent<2>(&Quartic::c0_lo);
    return (add_in_order(exact, rest + c0_lo) + c0_hi) | (x & c.sign_mask);
  }
};

struct ErfFloat {
  static constexpr auto callout = __ocl_quib_serf_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_serf_data);
    return {.value = ErfFloatNative::compute(x),
            .special = c.fast_range.excludes(x & c.magnitude_mask)};
  }
};

// ---- double

struct ErfDoubleData {
  Row<uint64_t> sign_mask = Format<double>::sign_mask;
  Row<uint64_t> magnitude_mask = Format<double>::magnitude_mask;
  Intervals<double, 8> intervals = erf_intervals;
  WordRange fast_range = {top_word(0x1p-512), top_word(infinity<double>)};
};
constexpr ErfDoubleData __ocl_quib_derf_data;

// Degree 10, in plain double. Largest error found: 1.486 ulp, near x = 5.92, just below 1.
struct ErfDoubleNative {
  static F64 compute(F64 x) {
    const auto& c = opaque(__ocl_quib_derf_data);
    const F64 a = x & c.magnitude_mask;
    return evaluate_pieces(erf_pieces, c.intervals.find(a), a) | (x & c.sign_mask);
  }
};

struct ErfDouble {
  static constexpr auto callout = __ocl_quib_derf_cout_rare;

  static FastPath<F64, Mask32> compute(F64 x) {
    const auto& c = opaque(__ocl_quib_derf_data);
    return {.value = ErfDoubleNative::compute(x),
            .special = c.fast_range.excludes(x & c.magnitude_mask)};
  }
};

}  // namespace

QUIB_EXPORT(erff, ErfFloat);
QUIB_EXPORT(erf, ErfDouble);
QUIB_EXPORT_NATIVE(erff, ErfFloatNative);
QUIB_EXPORT_NATIVE(erf, ErfDoubleNative);

}  // namespace quib::erf
