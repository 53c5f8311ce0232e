// The scalar logarithms that work from a table of 65 rows: all but the double log2.
//
// With y = 2^e m and a about 1/m, log y = e log 2 - log a + log(m a). Near 1 the series is used
// alone. The exports send only special values, subnormals, and the huge arguments of log1p.
#include "frame/arithmetic.h"
#include "frame/operands.h"
#include "log/callouts.h"
#include "log/special_values.h"
#include "log/tables/callout_logarithms.h"

namespace quib::log {
namespace {

template <Floating T>
struct Decomposed {
  T e;
  HiLo<T> m;  // hi is short enough for its product with a row's factor
  int row;
};

template <Floating T>
Decomposed<T> decompose(T y, T split_shifter) {
  constexpr T row_shifter = by_precision<T>(0x1p17F, 0x1p46) + 1;  // to multiples of 1/64
  const auto [normal, field] = normalize(y);
  const T m = with_exponent_field(normal, Format<T>::bias);
  const T hi = round_with_shifter(m, split_shifter).rounded;
  return {.e = static_cast<T>(field - Format<T>::bias),
          .m = {hi, m - hi},
          .row = static_cast<int>(bits(m + row_shifter) & 0x7f)};
}

// Base e. As the exports reach it: 1.034 ulp at most over every float subnormal, and 0.501 found on
// log1p's huge floats; 0.500 found for doubles, subnormal or huge.
template <Floating T>
struct NaturalLogarithm {
  const LogarithmRow<T> (&table)[65];
  T split_shifter;
  HiLo<T> ln2;
  T series[7];  // r^8 down to r^2

  T tail(T r) const { return horner(r, series) * r * r; }

  T operator()(T y) const {
    if (const T r = y - 1; abs(r) <= T{0x1.4p-7}) {
      return r + tail(r);
    }
    const auto [e, m, k] = decompose(y, split_shifter);
    const LogarithmRow<T>& row = table[k];
    const bool ln2_in_one_part = std::same_as<T, float> && exponent_field(y) == 0;
    const HiLo<T> twos =
        ln2_in_one_part ? HiLo<T>{e * (ln2.hi + ln2.lo), 0} : HiLo<T>{e * ln2.hi, e * ln2.lo};
    const HiLo<T> r = {m.hi * row.factor - 1, m.lo * row.factor};
    return (r.hi + (twos.hi + row.hi)) + ((r.lo + (twos.lo + row.lo)) + tail(r.hi + r.lo));
  }
};

// Another base: log(1 + r) = u + u P(u), with u = K r. For doubles K is close to 1 / ln(base), so P
// is small. For floats it is 256 times that, and near 1 the sum cancels, but no export sends them
// there. Over every float subnormal, the largest errors are 0.545 ulp in base 10 and 0.547 in
// base 2; 0.500 found for the double subnormals in base 10.
template <Floating T>
struct ScaledLogarithm {
  const LogarithmRow<T> (&table)[65];
  T split_shifter;
  T scale;  // K
  HiLo<T> log_of_two;
  T series[8];  // P

  T operator()(T y) const {
    if (const T r = y - 1; abs(r) <= T{0x1.8p-8}) {
      const T u = r * scale;
      return u + u * horner(u, series);
    }
    const auto [e, m, k] = decompose(y, split_shifter);
    const LogarithmRow<T>& row = table[k];
    const HiLo<T> coarse = {e * log_of_two.hi + row.hi, e * log_of_two.lo + row.lo};
    const HiLo<T> u = {m.hi * row.factor - scale, m.lo * row.factor};
    const T p = horner(u.hi + u.lo, series);
    return (coarse.hi + u.hi) + ((u.lo + (coarse.lo + u.lo * p)) + u.hi * p);
  }
};

constexpr NaturalLogarithm<float> ln_of_float = {
    .table = _drudLnHATab,
    .split_shifter = 0x1p13F,
    .ln2 = {0x1.62e4p-1F, 0x1.7f7d1cp-20F},
    .series = {-0x1.000b4p-3F, 0x1.249c02p-3F, -0x1.555556p-3F, 0x1.99999ap-3F, -0x1p-2F,
               0x1.555556p-2F, -0x1p-1F}};

constexpr NaturalLogarithm<double> ln_of_double = {
    .table = _kezdLnHATab,
    .split_shifter = 0x1p21,
    .ln2 = {0x1.62e42fefa38p-1, 0x1.ef35793c7673p-45},
    .series = {-0x1.000b405a2836dp-3, 0x1.249c02481059dp-3, -0x1.555555228b38fp-3,
               0x1.9999997b36c81p-3, -0x1.0000000000262p-2, 0x1.5555555555613p-2, -0x1p-1}};

constexpr ScaledLogarithm<float> log10_of_float = {
    .table = float_log10::_drudLgHATab,
    .split_shifter = 0x1p13F,
    .scale = 111.1796875F,
    .log_of_two = {0x1.34p-2F, 0x1.04d428p-12F},
    .series = {-0x1.56bb5cp-59F, 0x1.54b7fap-52F, -0x1.593316p-45F, 0x1.67ce02p-38F,
               -0x1.86a772p-31F, 0x1.c46cccp-24F, -0x1.26bab4p-16F, -0x1.fep-1F}};

constexpr ScaledLogarithm<float> log2_of_float = {
    .table = float_log2::_drudLgHATab,
    .split_shifter = 0x1p13F,
    .scale = 369.330078125F,
    .log_of_two = {1, 0},
    .series = {-0x1.3b0cbcp-71F, 0x1.039b3ap-62F, -0x1.b4e9b8p-54F, 0x1.7a331p-45F,
               -0x1.550446p-36F, 0x1.47fd26p-27F, -0x1.62e41ep-18F, -0x1.fep-1F}};

constexpr ScaledLogarithm<double> log10_of_double = {
    .table = double_log10::_drudLgHATab,
    .split_shifter = 0x1p23,
    .scale = 0.43359375,
    .log_of_two = {0x1.34413509f8p-2, -0x1.80433b83b532ap-44},
    .series = {-0x1.5b3214e75eea2p5, 0x1.58992e1b1aa78p4, -0x1.5c90e698cfb68p3, 0x1.6ab9f7b1efe5cp2,
               -0x1.8930964d42479p1, 0x1.c6a02dc963a31p0, -0x1.27af2dc77b115p0,
               0x1.a7a6cbf2e4107p-10}};

}  // namespace

extern "C" cout_status __ocl_quib_sln_cout_rare(const float* x, float* result) {
  return deliver_logarithm(result, *x, ln_of_float);
}

extern "C" cout_status __ocl_quib_dln_cout_rare(const double* x, double* result) {
  return deliver_logarithm(result, *x, ln_of_double);
}

extern "C" cout_status __ocl_quib_slog10_cout_rare(const float* x, float* result) {
  return deliver_logarithm(result, *x, log10_of_float);
}

extern "C" cout_status __ocl_quib_dlog10_cout_rare(const double* x, double* result) {
  return deliver_logarithm(result, *x, log10_of_double);
}

extern "C" cout_status __ocl_quib_slog2_cout_rare(const float* x, float* result) {
  return deliver_logarithm(result, *x, log2_of_float);
}

// These two round 1 + x, which does no harm to the arguments that they are sent.
extern "C" cout_status __ocl_quib_slog1p_cout_rare(const float* x, float* result) {
  return deliver_logarithm(result, static_cast<float>(*x + 1.0), ln_of_float);
}

extern "C" cout_status __ocl_quib_dlog1p_cout_rare(const double* x, double* result) {
  return deliver_logarithm(result, *x + 1, ln_of_double);
}

}  // namespace quib::log
