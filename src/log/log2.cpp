// The logarithm to base 2. It is exact at the powers of two.
#include "log/callouts.h"
#include "log/log2_sse41.h"
#include "log/reciprocal_table.h"
#include "log/table_free.h"

namespace quib::log {
namespace {

struct Log2FloatData {
  Row<float> series[9] = {0x1.aa8024p-3F,  -0x1.c71c28p-3F, 0x1.9acc16p-3F,
                          -0x1.e4f048p-3F, 0x1.27ba0ep-2F,  -0x1.7172d2p-2F,
                          0x1.ec6f8p-2F,   -0x1.715456p-1F, 0x1.715476p0F};
  Row<float> one = 1;
  FastRange<float> range;
};
constexpr Log2FloatData __ocl_quib_slog2_data;

// log2 x = e + log2(1 + r), with |r| <= 1/3. Largest error: 2.612 ulp, over every
// argument.
struct Log2Float {
  static constexpr auto callout = __ocl_quib_slog2_cout_rare;

  static FastPath<F32> compute(F32 x) {
    const auto& c = opaque(__ocl_quib_slog2_data);
    const auto [r, e] = reduce_table_free(x, c.one);
    return {.value = log_near_one(r, c.series) + e, .special = c.range.excludes(x)};
  }
};

struct Log2FloatNativeData {
  Row<float> series[5] = {0x1.55c036p-2F, -0x1.96d0d8p-2F, 0x1.e9f482p-2F, -0x1.70cb14p-1F,
                          0x1.7155dap0F};
  Row<float> one = 1;
};
constexpr Log2FloatNativeData __ocl_quib_slog2_native_data;

// The same to degree 5. Largest relative error found: 2^-14.0.
struct Log2FloatNative {
  static F32 compute(F32 x) {
    const auto& c = opaque(__ocl_quib_slog2_native_data);
    const auto [r, e] = reduce_table_free(x, c.one);
    return horner(r, c.series) * r + e;
  }
};

struct Log2DoubleData {
  CentredReduction reduction;
  Row<double> slope = 0x1.71547652b82fep0;  // 1 / ln 2
  LogTail tail = {-0x1.71547652b7cf8p-1, 0x1.ec709dc39e926p-2, -0x1.715494c3e7c9bp-2,
                  0x1.2776e996da1d2p-2};
  FastRange<double> range;
};
constexpr Log2DoubleData __ocl_quib_dlog2_data;

// log2 x = e - log2 R + log2(1 + r), with |r| < 2^-9. Largest error found: 2.089 ulp, and 2^-31.4
// relative in the native grade.
template <Grade G>
F64 log2_by_table(F64 x) {
  const auto& c = opaque(__ocl_quib_dlog2_data);
  const auto [r, e, index] = c.reduction.reduce<G>(x);
  const F64 near_one = c.tail.at<G>(r) + r * c.slope;
  return (near_one + gather(reciprocal_log2_table, index)) + e;
}

struct Log2Double {
  static constexpr auto callout = __ocl_quib_dlog2_cout_rare;

  static FastPath<F64> compute(F64 x) {
    return {.value = log2_by_table<Grade::general>(x),
            .special = opaque(__ocl_quib_dlog2_data).range.excludes(x)};
  }
};

struct Log2DoubleNative {
  static F64 compute(F64 x) { return log2_by_table<Grade::native>(x); }
};

}  // namespace

QUIB_EXPORT(log2f, Log2Float);
QUIB_EXPORT(log2, ReplacedOnSse41<2, log2_sse41::Kernel, Log2Double>);
QUIB_EXPORT_NATIVE(log2f, Log2FloatNative);
QUIB_EXPORT_NATIVE(log2, Log2DoubleNative);

}  // namespace quib::log
