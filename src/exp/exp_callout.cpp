// The callouts of exp, exp2, exp10 and expm1.
//
// They reduce as the kernels do, but apply 2^k by multiplication. Where the result is subnormal
// they work at a larger scale, and a last factor rounds it and raises the underflow flag.
#include "exp/callouts.h"
#include "exp/scalar_exp.h"
#include "exp/tables/powers.h"

namespace quib::exp {
namespace {

// The arguments at which an exponential leaves the range.
template <Floating T>
struct Limits {
  T highest;        // above it, the result overflows
  T lowest_normal;  // below it, the result is subnormal
  T lowest;         // below it, the result is zero

  // Both ends count as inside. The finite test comes first, so NaN and the infinities go to
  // beyond_limits.
  bool contain(T x) const { return is_finite(x) && lowest <= x && x <= highest; }
};

// Takes only arguments that contain rejects. Zero is never among them, so the sign alone tells
// overflow from underflow. Squaring keeps a NaN a NaN and +infinity infinite, while -infinity
// gives 0.
template <Floating T>
cout_status beyond_limits(T x, T* result) {
  if (!is_finite(x)) {
    return deliver(result, is_infinite(x) && sign_bit(x) ? 0 : x * x);
  }
  return x > 0 ? deliver(result, raise_overflow<T>(), cout_overflow)
               : deliver(result, raise_underflow<T>(), cout_underflow);
}

// ---- float

template <int Degree>
struct FloatBase {
  Limits<float> limits;
  Reduction<float> reduction;
  // From the highest power down, with the constant term last.
  float polynomial[Degree + 1];
};

// The limits are about 88.72, -87.34 and -103.97. The last is -150 ln 2, where e^x is half the
// smallest subnormal.
constexpr FloatBase<5> base_e = {
    .limits = {.highest = 0x1.62e42ep6F, .lowest_normal = -0x1.5d589ep6F, .lowest = -0x1.9fe368p6F},
    .reduction = float_reduction_by_ln2<float>,
    .polynomial = {0x1.12a1dep-7F, 0x1.57636cp-5F, 0x1.55538cp-3F, 0x1.fffd0ap-2F, 0x1.000002p0F,
                   0x1.000002p0F}};

// step_hi has 11 significant bits and |n| is at most 150, which takes 8, so n * step_hi is exact
// in a float.
constexpr FloatBase<6> base_10 = {
    .limits = {.highest = 0x1.344136p5F, .lowest_normal = -0x1.2f7032p5F, .lowest = -0x1.693c6ap5F},
    .reduction = {.inverse_step = 0x1.a934fp1F,
                  .shifter = 0x1.8p23F,
                  .step_hi = 0x1.344p-2F,
                  .step_lo = 0x1.3509f8p-18F},
    .polynomial = {0x1.a9fa46p-3F, 0x1.158c94p-1F, 0x1.2bd64ep0F, 0x1.046f58p1F, 0x1.53524ep1F,
                   0x1.26bb1cp1F, 1}};

// b^x = 2^k * b^r.
template <int Degree>
cout_status own_exp(float x, float* result, const FloatBase<Degree>& base) {
  if (!base.limits.contain(x)) {
    return beyond_limits(x, result);
  }
  const auto [n, r] = reduce(x, base.reduction);
  // n is the bit pattern of the shifted sum, with the integer in its low bits. For -3 these are
  // 0xfffd, and the cast restores the sign.
  const int k = static_cast<int16_t>(n);
  const float y = horner(r, base.polynomial);
  if (x < base.limits.lowest_normal) {
    // Even at k = -150 the first factor is 2^-90, so y is scaled exactly and only the
    // multiplication by 2^-60 rounds.
    return deliver(result, y * power_of_two<float>(k + 60) * 0x1p-60F, cout_underflow);
  }
  // k can be 128 although the result is finite: x = 88.7 is 127.97 ln 2. 2^128 itself is not a
  // finite float.
  return deliver(result, times_power_of_two(y, k));
}

cout_status own_exp2(float x, float* result) {
  constexpr Limits<float> limits = {.highest = 128, .lowest_normal = -126, .lowest = -150};
  static constexpr float polynomial[] = {0x1.5f8906p-10F, 0x1.3d107ap-7F, 0x1.c6ae2cp-5F,
                                         0x1.ebf906p-3F,  0x1.62e432p-1F, 0x1.000002p0F};
  if (!limits.contain(x)) {
    return beyond_limits(x, result);
  }
  const auto [n, r] = reduce_exactly(x, 0x1.8p23F);
  const int k = static_cast<int16_t>(n);
  const float y = horner(r, polynomial);
  // From k = 105 the factor 2^(k + 23) used below would be out of range. Here x = 127.9 gives k =
  // 128, and y * 2 * 2^127 stays finite because y is below 1.
  if (k >= 104) {
    return deliver(result, y * power_of_two<float>(k - 127) * 0x1p127F);
  }
  // At k = -150 the exponent field is 0, and so is the result.
  return deliver(result, y * power_of_two<float>(k + 23) * 0x1p-23F,
                 x < limits.lowest_normal ? cout_underflow : cout_ok);
}

// ---- double

ScalarFactors exp2_factors(double x) {
  static constexpr double polynomial[] = {0x1.5d870c4d8440ap-10, 0x1.3b2ad33f8b48bp-7,
                                          0x1.c6b08d7076268p-5, 0x1.ebfbdff82a23ap-3,
                                          0x1.62e42fefa39efp-1};
  // The last place of this shifter is 1/64, so n counts 64ths and |r| <= 1/128. For x = 10.3, n is
  // 659 = 10 * 64 + 19, hence k = 10 and j = 19.
  const auto [n, r] = reduce_exactly(x, 0x1.8p46);
  return {n, horner(r, polynomial) * r};
}

// The growth is 10^r - 1. The polynomial leaves out the constant 1, which significand supplies
// through the table entry, so the small part keeps its own precision.
ScalarFactors exp10_factors(double x) {
  constexpr Reduction<double> by_log2_over_64 = {.inverse_step = 0x1.a934f0979a371p7,
                                                 .shifter = 0x1.8p52,
                                                 .step_hi = 0x1.34413509fp-8,
                                                 .step_lo = 0x1.e7fbcc47c4acdp-46};
  static constexpr double polynomial[] = {0x1.1427c87c70a85p-1, 0x1.2bd77b840f0bfp0,
                                          0x1.0470591e2bc1p1, 0x1.53524c73cd20ap1,
                                          0x1.26bb1bbb55515p1};
  const auto [n, r] = reduce(x, by_log2_over_64);
  return {n, horner(r, polynomial) * r};
}

constexpr Limits<double> _kezdExpHATab = {.highest = 0x1.62e42fefa39efp9,
                                          .lowest_normal = -0x1.6232bdd7abcd2p9,
                                          .lowest = -0x1.74910d52d3051p9};

// 1024 and -1075 must stay outside, so each limit is the next double inwards. Doubles are 2^-43
// apart just below 1024 and 2^-42 apart around 1075.
constexpr Limits<double> _kezdExp2HATab = {
    .highest = 1024 - 0x1p-43, .lowest_normal = -1022, .lowest = -1075 + 0x1p-42};

constexpr Limits<double> _kezdExp10HATab = {.highest = 0x1.34413509f79fep8,
                                            .lowest_normal = -0x1.33a7146f72a41p8,
                                            .lowest = -0x1.439b746e36b52p8};

// b^x / 2^k.
HiLo<double> significand(const ScalarFactors& factors) {
  // The table entry stands for power * (1 + relative_error). Multiplied by 1 + growth, this leaves
  // out only the tiny product of the two small terms. lo stays far below hi, as fast_two_sum in
  // to_subnormal needs.
  const auto [power, relative_error] = power_pairs_64[factors.j];
  return {power, (factors.growth + relative_error) * power};
}

// (y.hi + y.lo) * 2^k, for a subnormal result. One that keeps most of its bits would suffer from
// being rounded twice, so the sum is split into a head, which scales exactly, and a tail.
double to_subnormal(HiLo<double> y, int k) {
  const double scale = power_of_two<double>(k + 60);
  const auto [sum, error] = fast_two_sum(y.hi * scale, y.lo * scale);
  // Here the result has at most 42 bits, because it is below 2^-1032 and its last place is
  // 2^-1074. Rounding the sum beforehand then matters little.
  if (k <= -1033) {
    return sum * 0x1p-60;
  }
  // The shifter is about 2^32 times the sum, so the head keeps some 20 leading bits. Its product
  // with 2^-60 is exact, and so is the final addition, which leaves the tail's product as the one
  // rounding at the subnormal's last place.
  const double head = round_with_shifter(sum, sum * 0x1.8p32).rounded;
  const double tail = (sum - head) + error;
  return head * 0x1p-60 + tail * 0x1p-60;
}

// Serves e and 10; factorise and limits must belong to the same base.
cout_status own_exp(double x, double* result, const Limits<double>& limits,
                    ScalarFactors (&factorise)(double)) {
  if (!limits.contain(x)) {
    return beyond_limits(x, result);
  }
  // An argument of 0 gives exactly 1 here, without the table.
  if (abs(x) < 0x1p-52) {
    return deliver(result, 1 + x);
  }
  const ScalarFactors factors = factorise(x);
  const HiLo<double> y = significand(factors);
  if (x < limits.lowest_normal) {
    return deliver(result, to_subnormal(y, factors.k), cout_underflow);
  }
  return deliver(result, times_power_of_two(y.lo + y.hi, factors.k));
}

cout_status own_exp2(double x, double* result) {
  const Limits<double>& limits = _kezdExp2HATab;
  if (!limits.contain(x)) {
    return beyond_limits(x, result);
  }
  const ScalarFactors factors = exp2_factors(x);
  const auto [hi, lo] = significand(factors);
  const double y = lo + hi;
  if (x < limits.lowest_normal) {
    // At k = -1075 the first factor is 2^-975, still normal, so the last one does the rounding to
    // a subnormal.
    return deliver(result, y * power_of_two<double>(factors.k + 100) * 0x1p-100, cout_underflow);
  }
  return deliver(result, times_power_of_two(y, factors.k));
}

}  // namespace

// The kernel also sends lanes with ordinary results, such as x = 88, so own_exp covers the whole
// range and not just its ends.
extern "C" cout_status __ocl_quib_sexp_cout_rare(const float* x, float* result) {
  return own_exp(*x, result, base_e);
}

extern "C" cout_status __ocl_quib_dexp_cout_rare(const double* x, double* result) {
  return own_exp(*x, result, _kezdExpHATab, exp_factors);
}

extern "C" cout_status __ocl_quib_sexp2_cout_rare(const float* x, float* result) {
  return own_exp2(*x, result);
}

extern "C" cout_status __ocl_quib_dexp2_cout_rare(const double* x, double* result) {
  return own_exp2(*x, result);
}

extern "C" cout_status __ocl_quib_sexp10_cout_rare(const float* x, float* result) {
  return own_exp(*x, result, base_10);
}

extern "C" cout_status __ocl_quib_dexp10_cout_rare(const double* x, double* result) {
  return own_exp(*x, result, _kezdExp10HATab, exp10_factors);
}

// So far from zero, the smaller of e^x and 1 is lost in the rounding of their difference.
extern "C" cout_status __ocl_quib_sexpm1_cout_rare(const float* x, float* result) {
  // A NaN fails the comparison and comes back as a NaN from own_exp; -infinity gives -1.
  return *x < 0 ? deliver(result, -1) : own_exp(*x, result, base_e);
}

// Valid only for the distant arguments that the kernel sends, beyond about 707.7 in magnitude. At
// x = 1 this would return e, not e - 1.
extern "C" cout_status __ocl_quib_dexpm1_cout_rare(const double* x, double* result) {
  return *x < 0 ? deliver(result, -1) : own_exp(*x, result, _kezdExpHATab, exp_factors);
}

}  // namespace quib::exp
