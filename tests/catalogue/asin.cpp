#include <numbers>

#include "support/describe.h"

namespace quib::test {
namespace {

template <Floating T>
Describe<T(T)> on_unit_interval(const char* name) {
  return Describe<T(T)>(name)
      .ordinary(uniform(-0.999, 0.999))
      .also(either_sign(uniform(0.5, 0.6)))
      .also(either_sign(near(one_of({0.5, 1}))))
      .also(either_sign(logarithmic(0x1p-60, 0.5)));
}

// The root of the reflection starts from the estimate of a reciprocal square root, except where
// j3 takes the true root.
template <Floating T>
Describe<T(T)> in_general_grade(const Describe<T(T)>& op, int limit, double (*screen)(double)) {
  return op.within(ulps(limit))
      .opencl_limit(std::to_string(limit))
      .own_kernel(on_j3())
      .starts_from_estimate_except(on_j3())
      .screen(screen);
}

template <Floating T>
constexpr Bound native_bound = relative(by_precision<T>(7e-5, 2e-9));

template <Floating T>
Describe<T(T)> in_native_grade(const Describe<T(T)>& op) {
  return std::same_as<T, float>
             ? op.native().own_kernel(on_j3()).starts_from_estimate_except(on_j3())
             : op.native().starts_from_estimate();
}

template <Floating T>
void add_arcsines(Catalogue& catalogue) {
  using std::numbers::inv_pi;
  using std::numbers::inv_pi_v;
  const auto asin =
      on_unit_interval<T>("asin").mpfr(mpfr_asin).libm([](T x) { return std::asin(x); });
  const auto acos =
      on_unit_interval<T>("acos").mpfr(mpfr_acos).libm([](T x) { return std::acos(x); });
  const auto asinpi = on_unit_interval<T>("asinpi").mpfr(mpfr_asinpi).libm([](T x) {
    return std::asin(x) * inv_pi_v<T>;
  });
  const auto acospi = on_unit_interval<T>("acospi").mpfr(mpfr_acospi).libm([](T x) {
    return std::acos(x) * inv_pi_v<T>;
  });

  // The worst doubles found by dense searches: 3.099 ulp for asin and 4.042 for asinpi, just
  // above 1/2, and 3.470 for acospi, near 1.
  catalogue.push_back(
      in_general_grade(asin, 4, std::asin).double_hard_case(f64(0x3fe02967f1f21955)));
  catalogue.push_back(in_general_grade(acos, 4, std::acos));
  catalogue.push_back(in_general_grade(asinpi, 5, [](double x) {
                        return std::asin(x) * inv_pi;
                      }).double_hard_case(f64(0x3fe01b745514f4da)));
  catalogue.push_back(in_general_grade(acospi, 5, [](double x) {
                        return std::acos(x) * inv_pi;
                      }).double_hard_case(f64(0x3feffd8d7887031d)));

  const Range<T> has_normal_result = at_least(magnitude(argument<0>(asinpi)), least_angle<T>);
  catalogue.push_back(in_native_grade(asin).within(native_bound<T>));
  catalogue.push_back(in_native_grade(acos).within(native_bound<T>));
  catalogue.push_back(in_native_grade(asinpi).within(native_bound<T>, has_normal_result));
  catalogue.push_back(in_native_grade(acospi).within(native_bound<T>));
}

const Family arcsines("asin", [](Catalogue& catalogue) {
  add_arcsines<float>(catalogue);
  add_arcsines<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
