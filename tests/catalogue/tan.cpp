#include <numbers>

#include "support/describe.h"

namespace quib::test {
namespace {

constexpr Wide pi = std::numbers::pi_v<Wide>;

// Where a relative bound makes sense.
template <Floating T>
const Range<T> x_normal_or_zero = either(normal(argument<0, T>("x")), zero(argument<0, T>("x")));

// ---- tan

template <Floating T>
void add_tan(Catalogue& catalogue) {
  constexpr Wide limit = by_precision<T>(8256, 128000);
  const auto tan =
      Describe<T(T)>("tan")
          .ordinary(uniform(-100, 100))
          .also(uniform(-limit, limit))
          .also(either_sign(near(limit)))
          .also(either_sign(near(multiples(pi / 4, logarithmic(1, limit)))))
          .also_timed("large", either_sign(logarithmic(limit, Limits<T>::max())))
          .mpfr(mpfr_tan)
          .libm([](T x) { return std::tan(x); })
          // Beyond the limit the reconstruction divides by way of the estimate of a reciprocal,
          // and so does the native float kernel everywhere.
          .starts_from_estimate()
          .depends_on_other_lanes(in_vectors, slow_path_beyond(by_precision<T>("8256", "128000")));

  if constexpr (std::same_as<T, float>) {
    catalogue.push_back(tan.within(ulps(5))
                            .within(ulps(2), above(magnitude(argument<0>(tan)), limit))
                            .opencl_limit("5")
                            .screen(std::tan));
  } else {
    catalogue.push_back(
        tan.within(ulps(5.5))
            .opencl_limit("5")
            .hard_case(f64(0x40fe6b9100b9b10f))
            .hard_case(std::ldexp(6381956970095103.0, 797))  // the nearest to a pole
            .remark(exceeds_opencl_limit("in very rare cases")));
  }
  catalogue.push_back(
      tan.native()
          .within(relative(by_precision<T>(3.7e-4, 1e-10)), x_normal_or_zero<T>)
          .remark("On the slower path infinities and most NaNs give finite numbers."));
}

// ---- The pi-scaled functions

template <Floating T>
Describe<T(T)> of_half_turns(const char* name) {
  const Sampler up_to_all_even = logarithmic(1, by_precision<T>(0x1p33, 0x1p61));
  return Describe<T(T)>(name)
      .ordinary(uniform(-100, 100))
      .also(uniform(-1, 1))
      .also(either_sign(near(multiples(0.25, integers(1, 16)))))
      .also(either_sign(multiples(0.5, up_to_all_even)))
      .also_timed("large", either_sign(logarithmic(by_precision<T>(0x1p20, 0x1p41),
                                                   by_precision<T>(0x1p33, 0x1p61))));
}

// For a float x, x - n and 1/2 - |x - n| lose nothing that matters in double.
double screen_sinpi(double x) {
  const double r = std::remainder(x, 1);
  const double sine = std::sin(std::numbers::pi * r);
  return r == 0 || std::remainder(x - r, 2) == 0 ? sine : -sine;
}

double screen_cospi(double x) {
  return std::sin(std::numbers::pi * (0.5 - std::fabs(std::remainder(x, 2))));
}

double screen_tanpi(double x) { return screen_sinpi(x) / screen_cospi(x); }

template <Floating T>
void add_pi_scaled(Catalogue& catalogue) {
  constexpr T rounded_pi = std::numbers::pi_v<T>;
  const auto sinpi =
      of_half_turns<T>("sinpi").mpfr(mpfr_sinpi).libm([](T x) { return std::sin(rounded_pi * x); });
  const auto cospi =
      of_half_turns<T>("cospi").mpfr(mpfr_cospi).libm([](T x) { return std::cos(rounded_pi * x); });
  const auto tanpi = of_half_turns<T>("tanpi")
                         .mpfr(mpfr_tanpi)
                         .libm([](T x) { return std::tan(rounded_pi * x); })
                         .starts_from_estimate();

  // A lane beyond the shifter's limit, or an infinity, sends the vector down the wide-range path,
  // on which a NaN gives the positive NaN with every payload bit set.
  const auto wide_range = [](const Describe<T(T)>& row, const char* limit) {
    return row.other_lanes_give_nan(in_vectors, from_bits<T>(Format<T>::magnitude_mask),
                                    "where one is infinite or beyond ±" + std::string(limit) +
                                        ", the whole vector takes the wide-range path.");
  };
  catalogue.push_back(wide_range(sinpi, by_precision<T>("2^22", "2^51"))
                          .screen(screen_sinpi)
                          .within(ulps(4))
                          .opencl_limit("4")
                          // The worst double found by searches, 3.462 ulp, just below x = 0.49.
                          .double_hard_case(f64(0x3fdf582a959e2ff4))
                          .remark(by_precision<T>("", "`sinpi(0.5)` is 1 - 2^-53.")));
  catalogue.push_back(wide_range(cospi, by_precision<T>("2^22", "2^43"))
                          .screen(screen_cospi)
                          .within(ulps(4))
                          .opencl_limit("4"));
  // The worst double found by a dense search, 4.412 ulp, where the result is just below 1.
  catalogue.push_back(tanpi.screen(screen_tanpi)
                          .within(ulps(6))
                          .opencl_limit("6")
                          .double_hard_case(f64(0x3fcfc6e7dd4d2412)));

  constexpr Bound sine_bound = relative(by_precision<T>(1.5e-4, 6.2e-9));
  const char* overshoot = "Results can exceed 1 in magnitude, by as much as the error.";
  catalogue.push_back(sinpi.native().within(sine_bound, x_not_subnormal<T>).remark(overshoot));
  // In float cospi's NaN meets NaNs of either sign, and the compiler orders the operands. sinpi's
  // comes out the same at every width and place, beside any lanes.
  const auto cospi_native = cospi.native().within(sine_bound).remark(overshoot);
  catalogue.push_back(by_precision<T>(
      cospi_native.either_nan_sign(everywhere,
                                   "which operand's NaN the arithmetic keeps is left to the "
                                   "compiler, and can change with the width, with the lane's "
                                   "place in the vector and with the other lanes."),
      cospi_native));
  if constexpr (std::same_as<T, float>) {
    catalogue.push_back(tanpi.native().within(ulps(7)));
  } else {
    catalogue.push_back(tanpi.native().within(relative(1e-8), x_normal_or_zero<T>));
  }
}

const Family tangents("tan", [](Catalogue& catalogue) {
  add_tan<float>(catalogue);
  add_tan<double>(catalogue);
  add_pi_scaled<float>(catalogue);
  add_pi_scaled<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
