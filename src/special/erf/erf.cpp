// erf x, by a polynomial in |x| for each of many short intervals. On the last it is the constant 1.
//
// The native grade is the fast path alone. It turns an infinity into the NaN of
// 0 * inf.
#include "frame/export.h"
#include "frame/ordered.h"
#include "special/erf/callouts.h"
#include "special/erf/tables/erf_pieces.h"

namespace quib::error_function {
namespace {

// A range of magnitudes, by their top 32 bits. The offset moves it to the bottom of the signed
// integers.
class Range {
 public:
  consteval Range(uint32_t first, uint32_t end)
      : offset_(0x8000'0000 - first), last_(static_cast<int32_t>(0x7fff'ffff + (end - first))) {}

  Mask32 excludes(I32 top_word) const { return signed_bits(bits(top_word) + offset_) > last_; }

 private:
  Row<uint32_t> offset_;
  Row<int32_t> last_;
};

// ---- float

struct ErfFloatData {
  Row<uint32_t> sign_mask = Format<float>::sign_mask;
  Row<uint32_t> magnitude_mask = Format<float>::magnitude_mask;
  Row<uint32_t> head_mask = 0xffff'f000;  // 12 bits
  Intervals<float, 16> intervals = float_erf_intervals;
  Range fast_range = {bits(0x1p-62F), bits(infinity<float>)};
};
constexpr ErfFloatData __ocl_quib_serf_data;

// Most of the linear term is the exact product of two 12-bit numbers, so little but the last
// addition rounds. Largest error: 0.52 ulp, and 1.011 where the products underflow, which the
// general grade leaves to its callout.
struct ErfFloatNative {
  static F32 compute(F32 x) {
    const auto& c = opaque(__ocl_quib_serf_data);
    const F32 a = x & c.magnitude_mask;
    const Entries piece(float_erf_pieces, c.intervals.find(a));
    auto [centre, c4] = piece.adjacent<2>(&Quartic::centre);
    const F32 t = settled(a - centre);
    auto [c3, c2] = piece.adjacent<2>(&Quartic::c3);
    const F32 curvature = settled(horner(t, c4, c3, c2) * t);

    auto [c1_lo, c1_hi] = piece.adjacent<2>(&Quartic::c1_lo);
    const F32 tail = settled((curvature + c1_lo) * t);
    const auto [t_hi, t_lo] = split_by_mask(t, c.head_mask);
    const F32 exact = settled(t_hi * c1_hi);
    const F32 rest = settled(t_lo * c1_hi + tail);

    auto [c0_lo, c0_hi] = piece.adjacent<2>(&Quartic::c0_lo);
    return (add_in_order(exact, rest + c0_lo) + c0_hi) | (x & c.sign_mask);
  }
};

struct ErfFloat {
  static constexpr auto callout = __ocl_quib_serf_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_serf_data);
    return {.value = ErfFloatNative::compute(x),
            .special = c.fast_range.excludes(signed_bits(x & c.magnitude_mask))};
  }
};

// ---- double

struct ErfDoubleData {
  Row<uint64_t> sign_mask = Format<double>::sign_mask;
  Row<uint64_t> magnitude_mask = Format<double>::magnitude_mask;
  Intervals<double, 8> intervals = erf_intervals;
  Range fast_range = {high_word(0x1p-512), high_word(infinity<double>)};
};
constexpr ErfDoubleData __ocl_quib_derf_data;

// Degree 10, in plain double. Largest error: 1.49 ulp.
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
            .special = c.fast_range.excludes(high_words(x & c.magnitude_mask))};
  }
};

}  // namespace

QUIB_EXPORT(erff, ErfFloat);
QUIB_EXPORT(erf, ErfDouble);
QUIB_EXPORT_NATIVE(erff, ErfFloatNative);
QUIB_EXPORT_NATIVE(erf, ErfDoubleNative);

}  // namespace quib::error_function
