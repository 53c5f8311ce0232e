// The logarithm to base 10.
#include "log/callouts.h"
#include "log/reciprocal_table.h"
#include "log/table_free.h"

namespace quib::log {
namespace {

struct Log10FloatData {
  Row<float> series[9] = {0x1.00c768p-4F,  -0x1.1200e6p-4F, 0x1.eea62ep-5F,
                          -0x1.23f64ep-4F, 0x1.64172cp-4F,  -0x1.bcdc4p-4F,
                          0x1.2879cap-3F,  -0x1.bcb78ap-3F, 0x1.bcb7b2p-2F};
  Row<float> one = 1;
  Row<float> log_of_two_hi = 0x1.3442p-2F;  // short enough for exact multiples
  Row<float> log_of_two_lo = -0x1.95ecp-19F;
  FastRange<float> range;
};
constexpr Log10FloatData __ocl_quib_slog10_data;

// log10 x = e log10 2 + log10(1 + r), with |r| <= 1/3. Largest error: 2.628 ulp,
// over every argument.
struct Log10Float {
  static constexpr auto callout = __ocl_quib_slog10_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_slog10_data);
    const auto [r, e] = reduce_table_free(x, c.one);
    return {.value = (log_near_one(r, c.series) + e * c.log_of_two_lo) + e * c.log_of_two_hi,
            .special = c.range.excludes(x)};
  }
};

struct Log10FloatNativeData {
  Row<float> series[5] = {0x1.9b824ep-4F, -0x1.e9dae2p-4F, 0x1.26fb7cp-3F, -0x1.bc1244p-3F,
                          0x1.bcb95cp-2F};
  Row<float> one = 1;
  Row<float> log_of_two = 0x1.344136p-2F;
};
constexpr Log10FloatNativeData __ocl_quib_slog10_native_data;

// The same to degree 5. Largest relative error found: 2^-14.0.
struct Log10FloatNative {
  static F32 compute(F32 x) {
    const auto& c = opaque(__ocl_quib_slog10_native_data);
    const auto [r, e] = reduce_table_free(x, c.one);
    return horner(r, c.series) * r + e * c.log_of_two;
  }
};

struct Log10DoubleData {
  CentredReduction reduction;
  Row<double> slope = 0x1.bcb7b1526e50ep-2;  // 1 / ln 10
  LogTail tail = {-0x1.bcb7b1526de36p-3, 0x1.287a7636f341ep-3, -0x1.bcb7d4efbe80bp-4,
                  0x1.63c65231fbd16p-4};
  Row<double> log_of_two = 0x1.34413509f79ffp-2;
  FastRange<double> range;
};
constexpr Log10DoubleData __ocl_quib_dlog10_data;

// log10 x = e log10 2 - log10 R + log10(1 + r), with |r| < 2^-9. Largest error found: 2.095 ulp,
// and 2^-31.4 relative in the native grade.
template <Grade G>
F64 log10_by_table(F64 x) {
  const auto& c = opaque(__ocl_quib_dlog10_data);
  const auto [r, e, index] = c.reduction.reduce<G>(x);
  const F64 near_one = c.tail.at<G>(r) + r * c.slope;
  return (near_one + gather(reciprocal_log10_table, index)) + e * c.log_of_two;
}

struct Log10Double {
  static constexpr auto callout = __ocl_quib_dlog10_cout_rare;

  static FastPath<F64> compute(F64 x) {
    return {.value = log10_by_table<Grade::general>(x),
            .special = opaque(__ocl_quib_dlog10_data).range.excludes(x)};
  }
};

struct Log10DoubleNative {
  static F64 compute(F64 x) { return log10_by_table<Grade::native>(x); }
};

}  // namespace

QUIB_EXPORT(log10f, Log10Float);
QUIB_EXPORT(log10, Log10Double);
QUIB_EXPORT_NATIVE(log10f, Log10FloatNative);
QUIB_EXPORT_NATIVE(log10, Log10DoubleNative);

}  // namespace quib::log
