// The natural logarithm.
#include "log/callouts.h"
#include "log/reciprocal_table.h"
#include "log/table_free.h"

namespace quib::log {
namespace {

struct LogFloatData {
  Row<float> series[9] = {-0x1.08059p-3F, 0x1.1e66bap-3F,  -0x1.f3113cp-4F,
                          0x1.1ed718p-3F, -0x1.559dccp-3F, 0x1.99d028p-3F,
                          -0x1.fffefp-3F, 0x1.555506p-2F,  -0x1p-1F};
  Row<float> one = 1;
  Row<float> ln2_hi = 0x1.62e4p-1F;  // short enough for exact multiples
  Row<float> ln2_lo = 0x1.7f7d1cp-20F;
};
constexpr LogFloatData __ocl_quib_sln_data;

// ln x = e ln 2 + ln(1 + r), with |r| <= 1/3. Largest error: 1.034 ulp, over every
// argument.
struct LogFloat {
  static constexpr auto callout = __ocl_quib_sln_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_sln_data);
    const auto [r, e] = reduce_table_free(x, c.one);
    return {.value = e * c.ln2_hi + (e * c.ln2_lo + ln_near_one(r, c.series)),
            .special = positive_normals<float>.excludes(x)};
  }
};

constexpr TableFreeCore<3> __ocl_quib_sln_native_data = {
    .series = {-0x1.124678p-2F, 0x1.69506p-2F, -0x1p-1F}};

// The same to degree 4. Largest relative error found: 2^-10.4.
struct LogFloatNative {
  static F32 compute(F32 x) {
    const auto& c = opaque(__ocl_quib_sln_native_data);
    return c.logarithm(reduce_table_free(x, c.one));
  }
};

struct LogDoubleData {
  CentredReduction reduction;
  LogTail tail = ln_tail;
  Row<double> ln2 = 0x1.62e42fefa39efp-1;
  FastRange<double> range;
};
constexpr LogDoubleData __ocl_quib_dln_data;

// ln x = e ln 2 - ln R + ln(1 + r), with |r| < 2^-9. Largest error found: 1.586 ulp, and
// 2^-31.4 relative in the native grade.
template <Grade G>
F64 ln_by_table(F64 x) {
  const auto& c = opaque(__ocl_quib_dln_data);
  const auto [r, e, index] = c.reduction.reduce<G>(x);
  return ((r + c.tail.at<G>(r)) + gather(reciprocal_ln_table, index)) + e * c.ln2;
}

struct LogDouble {
  static constexpr auto callout = __ocl_quib_dln_cout_rare;

  static FastPath<F64> compute(F64 x) {
    return {.value = ln_by_table<Grade::general>(x),
            .special = opaque(__ocl_quib_dln_data).range.excludes(x)};
  }
};

struct LogDoubleNative {
  static F64 compute(F64 x) { return ln_by_table<Grade::native>(x); }
};

}  // namespace

QUIB_EXPORT(logf, LogFloat);
QUIB_EXPORT(log, LogDouble);
QUIB_EXPORT_NATIVE(logf, LogFloatNative);
QUIB_EXPORT_NATIVE(log, LogDoubleNative);

}  // namespace quib::log
