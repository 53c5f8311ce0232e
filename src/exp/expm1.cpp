// expm1(x) = e^x - 1.
//
// With x = n ln 2 / N + r and the power t = 2^(n/N) from a table,
//
//   e^x - 1 = t * (e^r - 1) + (t - 1).
//
// Near zero t is 1, so small arguments keep their relative accuracy. The sign of x is ORed into the
// result for the sake of -0.
#include "exp/callouts.h"
#include "exp/reduction.h"
#include "exp/tables/powers.h"
#include "frame/export.h"
#include "frame/integral.h"

namespace quib::exp {
namespace {

// ---- What the grades share

template <Floating T>
struct Steps {
  Row<T> inverse_step;
  Row<T> shifter = by_precision<T>(0x1.8p23F, 0x1.8p52);
  Row<T> locator;  // a second shifter: see `locate`
};

// n = round(x / step), with step = ln 2 / N.
template <Floating T>
Simd<T> count_steps(Simd<T> x, const Steps<T>& c) {
  return nearest_integer(x * c.inverse_step, c.shifter);
}

template <Floating T>
struct Location {
  Simd<Unsigned<T>> j;
  Simd<T> two_to_k;
};

// n = k * N + j. The locator holds N times the exponent bias, and its last place is one byte of the
// table. So the low bits of its sum with n are the offset of entry j, and above them lies the
// exponent field of 2^k.
template <class Entry, std::size_t N, Floating T>
Location<T> locate(const Entry (&/*table*/)[N], Simd<T> n, const Steps<T>& c) {
  const auto [j, exponent] =
      table_position<N>(bits(n + c.locator) >> std::countr_zero(sizeof(Entry)));
  return {j, as<Simd<T>>(exponent & Format<T>::exponent_mask)};
}

// e^r - 1.
template <Floating T, std::size_t N>
Simd<T> growth(Simd<T> r, const Row<T> (&c)[N]) {
  const Simd<T> r2 = r * r;
  if constexpr (N == 4) {
    return ((c[0] * r + c[1]) * r2 + (c[2] * r + c[3])) * r2 + r;
  } else {
    return horner(r, c) * r2 + r;
  }
}

// ---- The general grade

template <Floating T, int Coefficients>
struct Expm1Data {
  Steps<T> steps;
  Row<T> step_hi;
  Row<T> step_lo;
  Row<T> polynomial[Coefficients];  // (e^r - 1 - r) / r^2
  Row<T> minus_one = -1;
  Row<T> special_bound;
};

// N = 64.
constexpr Expm1Data<float, 2> __ocl_quib_sexpm1_data = {
    .steps = {.inverse_step = 0x1.715476p6F, .locator = 0x1.ep20F + 127 * 64},
    .step_hi = 0x1.63p-7F,
    .step_lo = -0x1.bd0106p-19F,
    .polynomial = {0x1.55557ep-3F, 0x1.00001ep-1F},
    .special_bound = 0x1.5a92d6p6F};  // just below 125 ln 2

// N = 128.
constexpr Expm1Data<double, 4> __ocl_quib_dexpm1_data = {
    .steps = {.inverse_step = 0x1.71547652b82fep7, .locator = 0x1.8p48 + 1023 * 128},
    .step_hi = 0x1.62e42fef8p-8,
    .step_lo = 0x1.1cf79abc9e3b4p-43,
    .polynomial = {0x1.1111168877f38p-7, 0x1.55555c2a9c0f3p-5, 0x1.555555555541dp-3,
                   0x1.ffffffffffe5cp-2},
    .special_bound = 0x1.61da04cbafe43p9};  // just below 1021 ln 2

// The power comes in two pieces, and 1 is subtracted from the short one first. Largest errors:
// 2.620 ulp in float, over every argument, and 2.964 found in double.
template <Floating T>
struct Expm1 {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sexpm1_cout_rare, __ocl_quib_dexpm1_cout_rare);

  static FastPath<Simd<T>> compute(Simd<T> x) {
    const auto& c = opaque(data_for<T>(__ocl_quib_sexpm1_data, __ocl_quib_dexpm1_data));
    const auto& table = data_for<T>(float_split_powers_64, split_powers_128);
    const Simd<T> n = count_steps(x, c.steps);
    const Simd<T> r = (x - n * c.step_hi) - n * c.step_lo;

    const auto [j, two_to_k] = locate(table, n, c.steps);
    const auto [fraction, remainder] =
        Entries(table, j).template adjacent<2>(&SplitPower<T>::hi_fraction);
    const Simd<T> hi = two_to_k | fraction;
    const Simd<T> lo = two_to_k * as<Simd<T>>(remainder);

    return {.value = ((hi + lo) * growth(r, c.polynomial) + ((hi + c.minus_one) + lo)) | sign_of(x),
            .special = not_less_equal(abs(x), c.special_bound)};
  }
};

// ---- The native grade

template <Floating T, int Coefficients>
struct Expm1NativeData {
  Steps<T> steps;
  Row<T> step;
  Row<T> polynomial[Coefficients];
  Row<T> minus_one = -1;
};

// N = 32.
constexpr Expm1NativeData<float, 1> __ocl_quib_sexpm1_native_data = {
    .steps = {.inverse_step = 0x1.715476p5F, .locator = 0x1.8p21F + 127 * 32},
    .step = 0x1.62e43p-6F,
    .polynomial = {0x1.00001ep-1F}};

// N = 128.
constexpr Expm1NativeData<double, 2> __ocl_quib_dexpm1_native_data = {
    .steps = {.inverse_step = 0x1.71547652b82fep7, .locator = 0x1.8p49 + 1023 * 128},
    .step = 0x1.62e42fefa39efp-8,
    .polynomial = {0x1.555555555541dp-3, 0x1.ffffffffffe5cp-2}};

// The step and the power are in one piece each. Within 2^-15 in float and 2^-29 in double,
// relative, up to the general grade's special bound.
template <Floating T>
struct Expm1Native {
  static Simd<T> compute(Simd<T> x) {
    const auto& c =
        opaque(data_for<T>(__ocl_quib_sexpm1_native_data, __ocl_quib_dexpm1_native_data));
    const auto& table = data_for<T>(float_power_fractions_32, power_fractions_128);
    const Simd<T> n = count_steps(x, c.steps);
    const auto [j, two_to_k] = locate(table, n, c.steps);
    const Simd<T> power = two_to_k | gather(table, j);
    return (power * growth(x - n * c.step, c.polynomial) + (power + c.minus_one)) | sign_of(x);
  }
};

}  // namespace

QUIB_EXPORT(expm1f, Expm1<float>);
QUIB_EXPORT(expm1, Expm1<double>);
QUIB_EXPORT_NATIVE(expm1f, Expm1Native<float>);
QUIB_EXPORT_NATIVE(expm1, Expm1Native<double>);

}  // namespace quib::exp
