/*
 * Builds the test rows for four arctangent functions, two of a slope and two of a point, in
 * `float` and `double`. `of_slope` and `of_point` choose the arguments to sample;
 * `add_arctangents` joins an MPFR reference and a libm twin to them and keeps the results as base
 * rows. Each base row then yields two catalogue entries: a general one with its bound, hard cases
 * and notes on targets, and a native one made by `in_native_grade`. The `Family` object at the end
 * holds the function that does this for both types.
 */
#include <numbers>

#include "support/describe.h"

namespace quib::test {
namespace {

// Drawn independently for y and x, as in `of_point`, these magnitudes give slopes from 1e-4 to
// 1e4.
const Sampler ordinary = either_sign(logarithmic(1e-2, 1e2));

// The ends of the fast paths' range.
template <Floating T>
const Sampler range_ends = either_sign(near(by_precision<T>(one_of({0x1p-125, 0x1p123}),
                                                            one_of({0x1p-1020, 0x1p993}))));

// Up to here the native grade finds a reciprocal.
template <Floating T>
constexpr Wide native_limit = by_precision<T>(8.5e37, 0x1p1022);

template <Floating T>
constexpr Bound native_bound = relative(by_precision<T>(3e-4, 3e-9));

template <Floating T>
Describe<T(T)> of_slope(const char* name) {
  return Describe<T(T)>(name)
      .ordinary(ordinary)
      .also(either_sign(uniform(0.7, 1.3)))
      .also(either_sign(near(1)))
      .also(range_ends<T>);
}

// Points with such slopes, at such distances from the x axis.
template <Floating T>
auto points(const Sampler& height, const Sampler& slope) {
  // Draws y first and derives x from it, so that y / x comes back to the chosen slope up to
  // rounding: y = 3 with slope 0.75 gives x = 4. The quotient is formed in `Wide` and rounded to T
  // once, in the tuple. The samplers are captured by value because the lambda outlives the
  // parameters. A slope of 0 must not be drawn.
  return [height, slope = either_sign(slope)](Random& random) {
    const Wide y = height(random);
    return std::tuple<T, T>(y, y / slope(random));
  };
}

// Independent arguments seldom have a quotient near 1, so joint samples aim there. Others hold y
// at the ends of the fast range while the slope carries x beyond them: y = 0x1p-125 with slope
// 0x1p10 gives x = 0x1p-135, which is subnormal in `float`.
template <Floating T>
Describe<T(T, T)> of_point(const char* name) {
  const Sampler subnormal = either_sign(any_subnormal<T>());
  return Describe<T(T, T)>(name)
      .named("y", "x")
      .ordinary(ordinary, ordinary)
      .also_jointly(points<T>(ordinary, uniform(0.7, 1.3)))
      .also_jointly(points<T>(ordinary, near(1)))
      .also_jointly(points<T>(range_ends<T>, logarithmic(0x1p-10, 0x1p10)))
      .also_jointly(points<T>(range_ends<T>, logarithmic(0x1p-80, 0x1p80)))
      .also(subnormal, subnormal);
}

template <Floating T>
Describe<T(T)> in_native_grade(const Describe<T(T)>& op) {
  const auto size = magnitude(argument<0>(op));
  return op.native()
      .starts_from_estimate()
      .also(either_sign(near(native_limit<T>)))
      .within(native_bound<T>,
              between(at_least(size, least_angle<T>), below(size, native_limit<T>)))
      .remark(infinity_gives_nan);
}

template <Floating T>
Describe<T(T, T)> in_native_grade(const Describe<T(T, T)>& op) {
  const auto y = argument<0>(op);
  const auto x = argument<1>(op);
  // Normality and the limit are asked of the larger magnitude alone, so the smaller coordinate may
  // be subnormal as long as the quotient is not below `least_angle`.
  const auto size = larger(magnitude(x), magnitude(y));
  return op.native()
      .starts_from_estimate()
      .within(native_bound<T>, both(jointly(normal(size), below(size, native_limit<T>)),
                                    at_least(quotient_magnitude(y, x), least_angle<T>)))
      .remark("An infinity gives a NaN, and so do two zeros.");
}

template <Floating T>
void add_arctangents(Catalogue& catalogue) {
  constexpr T pi = std::numbers::pi_v<T>;
  const auto atan =
      of_slope<T>("atan").named("y_over_x").mpfr(mpfr_atan).libm([](T x) { return std::atan(x); });
  // The twin scales `atan` by 1 / pi, a constant already rounded to T, so it costs a
  // multiplication rather than a second division.
  const auto atanpi =
      of_slope<T>("atanpi").mpfr(mpfr_atanpi).libm([](T x) { return std::atan(x) * (1 / pi); });
  const auto atan2 =
      of_point<T>("atan2").mpfr(mpfr_atan2).libm([](T y, T x) { return std::atan2(y, x); });
  const auto atan2pi = of_point<T>("atan2pi").mpfr(mpfr_atan2pi).libm([](T y, T x) {
    return std::atan2(y, x) * (1 / pi);
  });

  // atanpi, atan2pi and the native grade divide by way of the estimate of a reciprocal; atan and
  // atan2 divide. That is why double atanpi and atan2pi are slower.
  const std::string reciprocal_then_horner = "a reciprocal without division, then 21 Horner steps";
  // Where a bound exceeds the OpenCL limit, the row says so through `exceeds_opencl_limit`:
  // `float` atan2pi with 7 against 6, and `double` atan with 6 against 5. A bound raised past its
  // limit needs the same remark.
  if constexpr (std::same_as<T, float>) {
    catalogue.push_back(
        atan.within(ulps(5)).opencl_limit("5").own_kernel(on_j3({4})).screen(std::atan));
    catalogue.push_back(atanpi.within(ulps(5)).opencl_limit("5").starts_from_estimate().screen(
        [](double x) { return std::atan(x) / std::numbers::pi; }));
    // Hard cases list their arguments in the order of the signature, y before x. Here y is about
    // 1.00566 and x about 1.00210, a slope of about 1.0035.
    catalogue.push_back(atan2.within(ulps(6))
                            .opencl_limit("6")
                            // The worst found by searches, 3.639 ulp, just above y = x.
                            .hard_case(f32(0x3f80b95f), f32(0x3f8044e5))
                            .own_kernel(on_j3({4}))
                            .other_lanes_move_numbers(on_j3({4}), 4,
                                                      "an infinity, a NaN or x = ±0 among them "
                                                      "does so."));
    catalogue.push_back(atan2pi.within(ulps(7)).opencl_limit("6").starts_from_estimate().remark(
        exceeds_opencl_limit("on a processor with another `rcpps` estimate")));
  } else {
    catalogue.push_back(atan.within(ulps(6))
                            .opencl_limit("5")
                            .hard_case(f64(0x3ff00e793c8f0622))
                            .hard_case(f64(0x3ff00c74c82ad4ea))  // the worst found
                            .clears_nan_sign(on_j3({2}))
                            .slower("a division, then 20 Horner steps in one chain")
                            .remark(exceeds_opencl_limit("just beyond ±1")));
    catalogue.push_back(atanpi.within(ulps(5))
                            .opencl_limit("5")
                            .hard_case(f64(0x3ff00001c48b57d4))  // where j3's quotient differs
                            // The worst found by a dense search, 3.574 ulp.
                            .hard_case(f64(0xbfeffafd7d2d9913))
                            .own_kernel(on_j3())
                            .starts_from_estimate_except(on_j3())  // j3 divides
                            .slower(reciprocal_then_horner));
    catalogue.push_back(atan2.within(ulps(6))
                            .opencl_limit("6")
                            // The worst found by searches, 5.503 ulp, just above y = x.
                            .hard_case(f64(0x3ff014e4756272fb), f64(0x3ff01017e3e04034))
                            .own_kernel(on_j3({2}))
                            .either_nan(on_j3({2}),
                                        "the compiler orders the operands, and can do so "
                                        "otherwise for each lane."));
    // A power of two has an exact reciprocal, so v times 1 / v is exactly 1 and the angle exactly
    // a quarter. For other v the rounded reciprocal can leave the quotient beside 1. The interval
    // in the remark has the ends of `range_ends<double>`.
    catalogue.push_back(
        atan2pi.within(ulps(6))
            .opencl_limit("6")
            .starts_from_estimate()
            // The worst found by a dense search, 4.028 ulp, near y = -x.
            .hard_case(f64(0xbff909d97be48914), f64(0x3ff90c0a4d9e5104))
            .slower(reciprocal_then_horner)
            .remark("`atan2pi(v, v)` is exactly 0.25 for the powers of two in [2^-1020, 2^993), "
                    "but not for every v."));
  }

  // The native rows start from the base rows, which the chains above leave unchanged, so they take
  // over the samplers, the reference and the twin but none of the general bounds, hard cases or
  // remarks.
  catalogue.push_back(in_native_grade(atan));
  catalogue.push_back(in_native_grade(atanpi));
  catalogue.push_back(in_native_grade(atan2));
  catalogue.push_back(in_native_grade(atan2pi));
}

const Family arctangents("atan", [](Catalogue& catalogue) {
  add_arctangents<float>(catalogue);
  add_arctangents<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
