// log1p(x) = ln(1 + x). The sum is kept in two parts, so a small x loses nothing.
#include "log/callouts.h"
#include "log/reciprocal_table.h"
#include "log/table_free.h"
#include "log/tables/biased_logarithms.h"

namespace quib::log {
namespace {

// The ranges end before the reduction's scale ceases to be a normal number.
struct Log1pFloatData {
  ReciprocalReduction<float> reduction;
  Row<float> tail[2] = {0x1.555672p-2F, -0x1.00006cp-1F};  // r^3, r^2
  Row<float> ln2_hi = 0x1.62e4p-1F;
  Row<float> ln2_lo = 0x1.7f7cp-20F;
  FastRange<float> range = {-0x1.fffffep-1F, 0x1p118F};
};
constexpr Log1pFloatData __ocl_quib_slog1p_data;

struct Log1pDoubleData {
  ReciprocalReduction<double> reduction;
  LogTail tail = ln_tail;
  Row<double> ln2_hi = 0x1.62e42fefap-1;
  Row<double> ln2_lo = 0x1.cf79abc9ep-40;
  FastRange<double> range = {-0x1.fffffffffffffp-1, 0x1.ffffffffffp1012};
};
constexpr Log1pDoubleData __ocl_quib_dlog1p_data;

// ln(1 + x) = coarse + ln(1 + r)
template <Floating T>
struct Log1pTerms {
  HiLo<Simd<T>> coarse;  // e ln 2 - ln R, with hi exact
  HiLo<Simd<T>> r;
};

// The table has the exponent's bias folded in.
template <Floating T, std::size_t N>
Log1pTerms<T> reduce_one_plus(Simd<T> x, const auto& c, const BiasedLogarithm<T> (&table)[N]) {
  const auto [sum, lost] = c.reduction.short_one_plus(x);
  const auto [m, reciprocal, index] = c.reduction.invert(sum);
  const Simd<T> factor = ReciprocalReduction<T>::scale(sum) * reciprocal;
  const auto r = fast_two_sum(m * reciprocal - c.reduction.one, lost * factor);
  const auto [hi, lo] = Entries(table, index).template adjacent<2>(&BiasedLogarithm<T>::hi);
  const Simd<T> biased = sign_and_exponent(sum);
  return {.coarse = {biased * c.ln2_hi + hi, biased * c.ln2_lo + lo}, .r = r};
}

// The two large terms are added exactly, so little but the last addition rounds. The sign of x
// matters only for -0. Largest error: 0.623 ulp, over every argument.
struct Log1pFloat {
  static constexpr auto callout = __ocl_quib_slog1p_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_slog1p_data);
    const auto [coarse, r] = reduce_one_plus(x, c, biased_float_logarithms);
    const auto [head, error] = fast_two_sum(coarse.hi, r.hi);
    const F32 tail = horner(r.hi, c.tail) * (r.hi * r.hi);
    return {.value = (((coarse.lo + error) + (tail + r.lo)) + head) | sign_of(x),
            .special = c.range.excludes(x)};
  }
};

// The same, with the small terms in another order. Largest error found: 0.746 ulp.
struct Log1pDouble {
  static constexpr auto callout = __ocl_quib_dlog1p_cout_rare;

  static FastPath<F64> compute(F64 x) {
    const auto& c = opaque(__ocl_quib_dlog1p_data);
    const auto [coarse, r] = reduce_one_plus(x, c, biased_double_logarithms);
    const auto [head, error] = fast_two_sum(coarse.hi, r.hi);
    const F64 tail = c.tail.at<Grade::general>(r.hi);
    return {.value = ((error + (tail + (coarse.lo + r.lo))) + head) | sign_of(x),
            .special = c.range.excludes(x)};
  }
};

// Table-free, for -1 < x < 2^129 / 3. Largest relative error found: 2^-12.7.
struct Log1pFloatNative {
  static F32 compute(F32 x) {
    const auto& core = opaque(__ocl_quib_slog1p_native_data);
    return core.logarithm(core.reduce(core.one_plus(x))) | sign_of(x);
  }
};

constexpr ReciprocalTableCore<Grade::native> __ocl_quib_dlog1p_native_data;

// For -1 < x < 2^1014; -0 gives +0. Unlike the core's own reduction this one takes r from m, which
// stays in range where the scale does not. Largest relative error found: 2^-31.4.
struct Log1pDoubleNative {
  static F64 compute(F64 x) {
    const auto& core = opaque(__ocl_quib_dlog1p_native_data);
    const auto [sum, lost] = core.one_plus(x);
    const auto [m, reciprocal, index] = core.reduction.invert(sum);
    const F64 factor = CentredReduction::scale(sum) * reciprocal;
    const F64 r = lost * factor + (m * reciprocal - core.reduction.one);
    return core.logarithm({r, core.reduction.exponent(sum, reciprocal), index});
  }
};

}  // namespace

QUIB_EXPORT(log1pf, Log1pFloat);
QUIB_EXPORT(log1p, Log1pDouble);
QUIB_EXPORT_NATIVE(log1pf, Log1pFloatNative);
QUIB_EXPORT_NATIVE(log1p, Log1pDoubleNative);

}  // namespace quib::log
