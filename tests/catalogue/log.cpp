#include "support/describe.h"

namespace quib::test {
namespace {

template <Floating T>
void add_logarithms(Catalogue& catalogue) {
  // The reductions change their exponent at 4/3 or at sqrt 2, where the result is smallest. In
  // double they divide by way of the estimate of a reciprocal; in float they need no division.
  const auto describe = [](const char* name) {
    const auto row = Describe<T(T)>(name)
                         .ordinary(logarithmic(1e-3, 1e3))
                         .also(uniform(0.5, 2))
                         .also(uniform(0.99, 1.01))
                         .also(near(one_of({2.0 / 3, 1 / std::sqrt(2), 1, 4.0 / 3, std::sqrt(2)})))
                         .also(logarithmic(Limits<T>::denorm_min(), 2 * Limits<T>::min()));
    return by_precision<T>(row, row.starts_from_estimate());
  };
  const auto add_general = [&](const Describe<T(T)>& row, double (*screen)(double),
                               uint64_t worst_double) {
    catalogue.push_back(
        row.screen(screen).within(ulps(3)).opencl_limit("3").double_hard_case(f64(worst_double)));
  };
  const auto add_native = [&](const Describe<T(T)>& row, double float_bound) {
    catalogue.push_back(
        row.native()
            .within(relative(by_precision<T>(float_bound, 0x1p-29)), x_positive_normal<T>)
            .remark("Zeros, subnormals, negative numbers, infinities and NaNs give finite "
                    "numbers that mean nothing."));
  };

  const auto log = describe("log").mpfr(mpfr_log).libm([](T x) { return std::log(x); });
  // The worst found by a dense search, 1.586 ulp, just above 1 + 7 * 2^-11.
  add_general(log, std::log, 0x3ff00e0000056714);
  add_native(log, 0x1p-10);

  const auto log10 = describe("log10").mpfr(mpfr_log10).libm([](T x) { return std::log10(x); });
  // The worst found by a dense search, 2.095 ulp, just above 1 + 2^-11.
  add_general(log10, std::log10, 0x3ff0020046e379d4);
  add_native(log10, 0x1p-13);

  const auto log2 = describe("log2").mpfr(mpfr_log2).libm([](T x) { return std::log2(x); });
  // Every NaN result of that kernel has all bits set.
  const auto own_kernel = log2.own_kernel(on_j3({2}), f64(0xffffffffffffffff))
                              .starts_from_estimate_except(on_j3({2}))
                              .remark("On `j3` at width 2, x ≤ 0 raises no flag.");
  // The worst found by a dense search, 2.089 ulp, just above 1 + 2^-11.
  add_general(by_precision<T>(log2, own_kernel), std::log2, 0x3ff0020044ee45f0);
  add_native(log2, 0x1p-13);
}

template <Floating T>
constexpr double native_bound = by_precision<T>(0x1p-12, 0x1p-29);

template <Floating T>
void add_log1p(Catalogue& catalogue) {
  const auto log1p = Describe<T(T)>("log1p")
                         .ordinary(uniform(-0.9, 10))
                         .also(either_sign(logarithmic(0x1p-60, 1)))
                         .also(near(one_of({-1, 1, by_precision<T>(0x1p118, 0x1p1013)})))
                         .also(either_sign(near(by_precision<T>(0x1p-12, 0x1p-31))))
                         .mpfr(mpfr_log1p)
                         .libm([](T x) { return std::log1p(x); });
  // The worst double found by a dense search, 0.746 ulp, just above -2^-10.
  // The float kernel's reduction starts from the estimate of a reciprocal, and so do both
  // grades in double.
  catalogue.push_back(log1p.screen(std::log1p)
                          .starts_from_estimate()
                          .within(ulps(2))
                          .opencl_limit("2")
                          .double_hard_case(f64(0xbf4ff4dda42ae668)));

  constexpr T top = by_precision<T>(0x1p127, 0x1p1014);
  const auto x = argument<0>(log1p);
  const auto native =
      log1p.native().within(relative(native_bound<T>), between(above(x, -1), below(x, top)));
  catalogue.push_back(
      std::same_as<T, float> ? native : native.starts_from_estimate().remark("-0 gives +0."));
}

template <Floating T>
void add_inverse_hyperbolics(Catalogue& catalogue) {
  constexpr bool is_float = std::same_as<T, float>;
  const std::vector<int> one_register = {is_float ? 4 : 2};
  const Sampler large = near(one_of({0x1p30, by_precision<T>(1e19, 1e154)}));
  const Bound native = relative(native_bound<T>);
  // j3's kernel of one register works lane by lane unless all lanes are in its range. In float
  // that path rounds differently, so that a lane's bits depend on the others. It takes the true
  // root and divides, where the other kernels start from estimates.
  const auto own_kernel = [&](const Describe<T(T)>& row, const std::string& range) {
    const auto own =
        row.own_kernel(on_j3(one_register)).starts_from_estimate_except(on_j3(one_register));
    return is_float ? own.depends_on_other_lanes(on_j3(one_register),
                                                 "the work goes lane by lane unless all are "
                                                 "finite and " +
                                                     range + ", and that path rounds differently.")
                    : own;
  };
  // Only the basic width has j3's kernel, and a whole logarithm follows a refined estimate.
  const std::string only_basic = "only the basic width has `j3`'s own kernel";
  const std::string refined_log = "a refined estimate feeds a whole logarithm";
  const auto timed = [&](const Describe<T(T)>& row, const std::string& region, bool wide_ordinary) {
    const auto wide = row.dearer_wide(only_basic, region);
    const auto both_wide = wide_ordinary ? wide.dearer_wide(only_basic) : wide;
    return is_float ? both_wide : both_wide.slower(refined_log).slower(refined_log, region);
  };
  const auto slower_in_float = [&](const Describe<T(T)>& row) {
    return is_float ? row.slower(refined_log) : row;
  };
  // In double the work going lane by lane changes no bits; in float it leaves a signalling NaN.
  const auto lane_by_lane = [&](const std::string& range) {
    return "On `j3` at width 2 the work goes lane by lane unless all lanes are finite and " +
           range + ".";
  };
  const auto unquieted = [](const Describe<T(T)>& row) {
    return row.keeps_signalling_nans(
        "On `j3` at width 4, going lane by lane, it does not quiet a signalling NaN.");
  };

  const auto asinh = own_kernel(Describe<T(T)>("asinh")
                                    .ordinary(either_sign(logarithmic(1e-2, 1e2)))
                                    .also_timed("above 1", uniform(1.01, 100))
                                    .also(either_sign(near(one_of({0x1p-28, 0x1p-9, 0x1p-4, 1}))))
                                    .also(logarithmic(0x1p-12, 1))
                                    .also(either_sign(large))
                                    .mpfr(mpfr_asinh)
                                    .libm([](T x) { return std::asinh(x); }),
                                "beyond ±1");
  // The worst double found by a dense search, 3.582 ulp, just below 2^-11. There the estimate can
  // give R = 1023, and the table's entry, twice the result, is half cancelled by ln(1 + r).
  const auto timed_asinh = timed(asinh, "above 1", !is_float);
  const auto general_asinh = slower_in_float(timed_asinh.screen(std::asinh)
                                                 .within(ulps(4))
                                                 .opencl_limit("4")
                                                 .double_hard_case(f64(0x3f3ffef455fc304c)));
  catalogue.push_back(is_float ? unquieted(general_asinh)
                               : general_asinh.remark(lane_by_lane("beyond ±1")));
  catalogue.push_back(
      timed_asinh.native()
          .within(native, x_finite<T>)
          .remark(is_float ? "Except on `j3` at width 4, ±∞ give NaNs and a NaN gives a finite "
                             "number."
                           : "Except on `j3` at width 2, ±∞ give NaNs."));

  const auto acosh = own_kernel(Describe<T(T)>("acosh")
                                    .ordinary(logarithmic(1, 1e3))
                                    .also_timed("above 1.5", uniform(1.51, 100))
                                    .also(near(one_of({1, 1.5})))
                                    .also(uniform(1, 1.001))
                                    .also(uniform(1, 2))
                                    .also(large)
                                    .mpfr(mpfr_acosh)
                                    .libm([](T x) { return std::acosh(x); }),
                                "above 1.5");
  const auto timed_acosh = timed(acosh, "above 1.5", true);
  const auto general_acosh = timed_acosh.screen(std::acosh).opencl_limit("4");
  if constexpr (is_float) {
    catalogue.push_back(unquieted(slower_in_float(general_acosh.within(ulps(4)))));
  } else {
    catalogue.push_back(
        general_acosh.within(ulps(5))
            .hard_case(f64(0x3ff00007dc7fded5))
            .hard_case(f64(0x3ff800006d9dcb29))
            .hard_case(f64(0x3ff0200a7baa5d65))  // the worst found on j3
            .remark(exceeds_opencl_limit("just above 1, and on `j3` at width 2 below 1.5, where it "
                                         "reaches 4.395 ulp at `0x3ff0200a7baa5d65`") +
                    " " + lane_by_lane("above 1.5")));
  }
  catalogue.push_back(
      timed_acosh.native()
          .within(native, both(finite(argument<0>(acosh)), at_least(argument<0>(acosh), 1)))
          .remark(is_float ? "Below −1 the results mean nothing. Except on `j3` at width 4, a "
                             "NaN gives a finite number."
                           : "Below −1 the results mean nothing."));

  const auto atanh = Describe<T(T)>("atanh")
                         .ordinary(uniform(-1, 1))
                         .also(either_sign(logarithmic(0x1p-40, 1)))
                         .also(either_sign(near(one_of({0x1p-32, 1.0 / 3, 1}))))
                         .mpfr(mpfr_atanh)
                         .libm([](T x) { return std::atanh(x); })
                         .starts_from_estimate();
  const auto general_atanh = atanh.screen(std::atanh)
                                 .within(ulps(5))
                                 .opencl_limit("5")
                                 .remark(
                                     "±1 gives ±∞, and raises the invalid and inexact "
                                     "flags, not divide-by-zero.");
  // The worst double found by a dense search, 3.572 ulp, just below 2^-12.
  const auto timed_atanh = general_atanh.double_hard_case(f64(0x3f2fff2990e540de));
  catalogue.push_back(is_float ? timed_atanh : timed_atanh.slower(refined_log));
  catalogue.push_back(
      atanh.native().within(native, magnitude_below<T>(1)).remark(meaningless_outside_range));
}

const Family logarithms("log", [](Catalogue& catalogue) {
  add_logarithms<float>(catalogue);
  add_logarithms<double>(catalogue);
  add_log1p<float>(catalogue);
  add_log1p<double>(catalogue);
  add_inverse_hyperbolics<float>(catalogue);
  add_inverse_hyperbolics<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
