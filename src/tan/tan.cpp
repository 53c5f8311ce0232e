// tan x. Up to a limit it is a rational function of x - n pi/2. One lane beyond the limit sends the
// whole vector through the large-argument reduction and the table.
#include "frame/export.h"
#include "sincos/no_angle.h"
#include "sincos/reduction.h"
#include "tan/callouts.h"
#include "tan/reconstruction.h"

namespace quib::tan {
namespace {

constexpr double _drudTanHATab[2] = {0, infinity<double>};

// ---- The fast path

// tan r = r * numerator(r^2) / denominator(r^2), for |r| <= pi/4.
template <Floating T, int PartsOfHalfPi, int NumeratorTerms, int DenominatorTerms>
struct TanData {
  Row<T> half_pi[PartsOfHalfPi];  // all but the last are so short that their multiples are exact
  Row<T> numerator[NumeratorTerms];
  Row<T> denominator[DenominatorTerms];

  Row<T> limit = by_precision<T>(8256, 128000);
  Row<T> two_over_pi = by_precision<T>(0x1.45f306p-1F, 0x1.45f306dc9c883p-1);
  Row<T> shifter = by_precision<T>(0x1.8p23F, 0x1.8p52);
};

constexpr TanData<float, 4, 2, 3> __ocl_quib_stan_data = {
    .half_pi = {0x1.92p0F, 0x1.fbp-12F, 0x1.51p-22F, 0x1.0b4612p-34F},
    .numerator = {-0x1.88677p-4F, 1},
    .denominator = {0x1.3e66eap-7F, -0x1.b76f5ep-2F, 1}};

constexpr TanData<float, 3, 2, 3> __ocl_quib_stan_native_data = {
    .half_pi = {0x1.92p0F, 0x1.fb4p-12F, 0x1.4442d2p-24F},
    .numerator = {-0x1.88677p-4F, 1},
    .denominator = {0x1.3e66eap-7F, -0x1.b76f5ep-2F, 1}};

constexpr TanData<double, 4, 4, 4> __ocl_quib_dtan_data = {
    .half_pi = {0x1.921fb4p0, 0x1.4442dp-24, 0x1.846988p-48, 0x1.8cc51701b839ap-72},
    .numerator = {-0x1.f637dea7c0b2cp-18, 0x1.6fc6fe2982a7bp-9, -0x1.06b97bf03648ap-3, 1},
    .denominator = {-0x1.b525b10d0a168p-13, 0x1.7e7b68d9a55f3p-6, -0x1.d8b2134d70767p-2, 1}};

constexpr TanData<double, 3, 3, 3> __ocl_quib_dtan_native_data = {
    .half_pi = {0x1.921fb4p0, 0x1.4442dp-24, 0x1.8469898cc517p-48},
    .numerator = {0x1.45c936ed9193ap-10, -0x1.079ff5bf6a4dfp-3, 0x1.27e949512aa02p0},
    .denominator = {0x1.2e825cc67d22p-6, -0x1.072e2e400ec37p-1, 0x1.27e949510e8dep0}};

// r = a - n pi/2, and its square. In double, the square does not wait for a fourth part.
template <Floating T, int Parts>
Two<Simd<T>, Simd<T>> subtract_multiple(Simd<T> a, Simd<T> n, const Row<T> (&half_pi)[Parts]) {
  constexpr int early = by_precision<T>(Parts, 3);
  Simd<T> r = a;
  unrolled<early>([&](int i) { r = r - n * half_pi[i]; });
  const Simd<T> square = r * r;
  if constexpr (early < Parts) {
    r = r - n * half_pi[early];
  }
  return {r, square};
}

// tan x = (dividend / divisor) ^ sign.
template <Floating T>
struct Ratio {
  Simd<T> dividend;
  Simd<T> divisor;
  Simd<T> sign;
};

// With r = |x| - n pi/2, tan |x| is tan r for an even n, and -1 / tan r for an odd one.
template <Floating T>
Ratio<T> tangent_as_ratio(Simd<T> x, const auto& c) {
  const auto [n, pattern] = round_with_shifter(abs(x) * c.two_over_pi, c.shifter);
  const Simd<T> parity = sign_of_parity(pattern);
  const auto [r, square] = subtract_multiple(abs(x), n, c.half_pi);
  const Simd<T> p = horner(square, c.numerator) * r;
  const Simd<T> q = horner(square, c.denominator);
  const Simd<T> exchange = where(sign_bit(parity), p ^ q);
  return {.dividend = p ^ exchange, .divisor = q ^ exchange, .sign = sign_of(x) ^ parity};
}

// ---- The large path

// The sign of x passes through the reduction. Only that of -0 is lost, and put back.
template <Floating T, Reconstruction<T> Reconstruct>
struct LargeTan {
  static_assert(sincos::steps_per_turn<T> == 2 * steps_per_period<T>);

  static Simd<T> compute(Simd<T> x) {
    const auto [step, hi, lo] = sincos::reduce_large_argument(x);
    return Reconstruct(tangents_at<T>(step), hi + lo) | where(x == zero<Simd<T>>(), x);
  }
};

template <Floating T>
using LargeTanWithCallout =
    sincos::WithCallout<LargeTan<T, reconstruct>,
                        by_precision<T>(__ocl_quib_stan_cout_rare, __ocl_quib_dtan_cout_rare)>;

// ---- The kernels

// An infinity is beyond the limit, and a NaN is not. Largest errors: 4.557 ulp in float, over
// every argument, and 5.053 found in double; in the native double grade 2^-35.3 found, relative.
template <Floating T, const auto& Block, class Large>
struct Tan {
  using Detour = Large;

  static MaskOf<T> takes_detour(Simd<T> x) { return abs(x) > opaque(Block).limit; }

  static Simd<T> compute(Simd<T> x) {
    const auto [dividend, divisor, sign] = tangent_as_ratio(x, opaque(Block));
    return (dividend / divisor) ^ sign;
  }
};

// The error is that of the estimate: up to 3.7e-4.
struct TanFloatNative
    : Tan<float, __ocl_quib_stan_native_data, LargeTan<float, reconstruct_roughly>> {
  static F32 compute(F32 x) {
    const auto [dividend, divisor, sign] = tangent_as_ratio(x, opaque(__ocl_quib_stan_native_data));
    return (reciprocal_estimate(divisor) * dividend) ^ sign;
  }
};

}  // namespace

extern "C" cout_status __ocl_quib_stan_cout_rare(const float* x, float* result) {
  return sincos::deliver_nan(*x, 0, result);
}

extern "C" cout_status __ocl_quib_dtan_cout_rare(const double* x, double* result) {
  return sincos::deliver_nan(*x, _drudTanHATab[0], result);
}

QUIB_EXPORT(tanf, Tan<float, __ocl_quib_stan_data, LargeTanWithCallout<float>>);
QUIB_EXPORT(tan, Tan<double, __ocl_quib_dtan_data, LargeTanWithCallout<double>>);
QUIB_EXPORT_NATIVE(tanf, TanFloatNative);
QUIB_EXPORT_NATIVE(tan, Tan<double, __ocl_quib_dtan_native_data, LargeTan<double, reconstruct>>);

}  // namespace quib::tan
