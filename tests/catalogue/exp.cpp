#include "support/describe.h"

namespace quib::test {
namespace {

// The largest magnitude that a general kernel handles itself. Its native twin is good up to it.
struct FastRange {
  double bound;
};

template <Floating T>
using Row = Describe<T(T)>;

// Aimed at tiny arguments, the whole range, and its ends where the callout takes over.
template <Floating T>
Row<T> exponential(const char* name, double bound) {
  return Row<T>(name)
      .ordinary(uniform(-bound / 8, bound / 8))
      .also(uniform(-bound, bound))
      .also(either_sign(logarithmic(1e-20, 2)))
      .also(either_sign(near(bound)))
      .also(either_sign(uniform(bound, bound * by_precision<T>(1.2, 1.06))));
}

template <Floating T>
Row<T> native(const Row<T>& row, Bound bound, FastRange range) {
  return row.native()
      .within(bound, magnitude_at_most<T>(range.bound))
      .remark(meaningless_outside_range);
}

template <Floating T>
void add_exp(Catalogue& catalogue) {
  const auto range = by_precision<T>(FastRange{87.33654022216797}, FastRange{708.3959960937499});
  const auto exp = exponential<T>("exp", range.bound)
                       .hard_case(static_cast<T>(-0x1.d1e9729ed9dfdp+6))
                       .mpfr(mpfr_exp)
                       .libm([](T x) { return std::exp(x); });
  // In double, j3 has a kernel of its own at width 2.
  const auto general = exp.within(ulps(3)).opencl_limit("3").screen(std::exp);
  catalogue.push_back(by_precision<T>(general, general.own_kernel(on_j3({2}))));
  catalogue.push_back(native(exp, relative(by_precision<T>(0x1p-12, 0x1p-27)), range));
}

template <Floating T>
void add_exp2(Catalogue& catalogue) {
  const auto range = by_precision<T>(FastRange{126}, FastRange{1021.9999999999999});
  const auto exp2 =
      exponential<T>("exp2", range.bound).mpfr(mpfr_exp2).libm([](T x) { return std::exp2(x); });
  // In double, j3 has a kernel of its own at width 2, which gives one NaN for every NaN. The worst
  // double found by a dense search, 2.627 ulp, is that kernel's, near x = 0.97973.
  const auto general = exp2.within(ulps(3)).opencl_limit("3").screen(std::exp2);
  catalogue.push_back(by_precision<T>(
      general, general.own_kernel(on_j3({2}), f64(0x7fffffff00000000))
                   .remark("On `j3` at width 2, x ≥ 1024 and x ≤ -1075 raise no flag.")
                   .double_hard_case(f64(0x3fef59f120099aaf))));
  catalogue.push_back(native(exp2, relative(by_precision<T>(0x1p-12, 0x1p-28)), range));
}

template <Floating T>
void add_exp10(Catalogue& catalogue) {
  const auto range = by_precision<T>(FastRange{37.929779052734375}, FastRange{307.65258789062494});
  const auto exp10 = exponential<T>("exp10", range.bound).mpfr(mpfr_exp10).libm([](T x) {
    return by_precision<T>(::exp10f, ::exp10)(x);
  });
  catalogue.push_back(exp10.within(ulps(3)).opencl_limit("3").screen(::exp10));
  catalogue.push_back(native(exp10, relative(by_precision<T>(0x1p-12, 0x1p-28)), range));
}

template <Floating T>
void add_expm1(Catalogue& catalogue) {
  const auto range = by_precision<T>(FastRange{86.64339447021484}, FastRange{707.7032713517041});
  const auto expm1 = exponential<T>("expm1", range.bound)
                         .ordinary(uniform(-5, 5))
                         .also(uniform(-0.05, 0.05))
                         // The worst double found, 2.964 ulp: just above ln 2 / 256, where
                         // t - 1 and t * (e^r - 1) nearly cancel.
                         .hard_case(static_cast<T>(0x1.87db54befce3cp-9))
                         .mpfr(mpfr_expm1)
                         .libm([](T x) { return std::expm1(x); });
  catalogue.push_back(expm1.within(ulps(3)).opencl_limit("3").screen(std::expm1));
  catalogue.push_back(
      native(expm1, relative(by_precision<T>(0x1p-15, 0x1p-29)), range)
          .also(logarithmic(1e4, 1e15))  // where the tiers round x / step differently
          .other_bits_outside_range(on_j3())
          .remark(meaningless_outside_range));
}

template <Floating T>
void add_sinh_and_cosh(Catalogue& catalogue) {
  const auto range = by_precision<T>(FastRange{87.68}, FastRange{708.39});
  const auto hyperbolic = [&](const char* name) {
    return exponential<T>(name, range.bound).ordinary(uniform(-10, 10)).also(uniform(-1, 1));
  };
  const auto sinh = hyperbolic("sinh").mpfr(mpfr_sinh).libm([](T x) { return std::sinh(x); });
  const auto cosh = hyperbolic("cosh").mpfr(mpfr_cosh).libm([](T x) { return std::cosh(x); });
  const Bound native_bound = by_precision<T>(relative(0x1p-13), ulps(4));
  const auto general = [](const Describe<T(T)>& op) {
    return op.within(ulps(4)).opencl_limit("4");
  };
  // The worst found by a dense search, 2.393 ulp, where k = 0.
  catalogue.push_back(general(sinh).double_hard_case(f64(0x3f6c5c94bcf6204e)).screen(std::sinh));
  if constexpr (std::same_as<T, float>) {
    catalogue.push_back(
        sinh.native()
            .within(native_bound, both(x_not_subnormal<T>, magnitude_at_most<T>(range.bound)))
            .remark(meaningless_outside_range));
  } else {
    catalogue.push_back(native(sinh, native_bound, range));
  }
  // The worst found by a dense search, 1.536 ulp.
  catalogue.push_back(general(cosh).double_hard_case(f64(0x4021fc939f681a88)).screen(std::cosh));
  catalogue.push_back(native(cosh, native_bound, range));
}

template <Floating T>
void add_tanh(Catalogue& catalogue) {
  const auto tanh = Row<T>("tanh")
                        .ordinary(uniform(-5, 5))
                        .also(either_sign(logarithmic(0.02, 24)))
                        .also(either_sign(logarithmic(1e-10, 0.125)))
                        .also(near(one_of({0x1p-5, 0x1p-3, 10, 18, 20})))
                        .mpfr(mpfr_tanh)
                        .libm([](T x) { return std::tanh(x); });
  const Bound bound = ulps(by_precision<T>(1.03, 2.2));
  // The worst double found by a dense search, 1.510 ulp, just below 1/8.
  catalogue.push_back(tanh.within(bound).opencl_limit("5").screen(std::tanh).double_hard_case(
      f64(0x3fbfffd950abc31a)));
  catalogue.push_back(
      tanh.native().within(bound, is_not(infinite(argument<0>(tanh)))).remark(infinity_gives_nan));
}

template <Floating T>
void add_family(Catalogue& catalogue) {
  add_exp<T>(catalogue);
  add_exp2<T>(catalogue);
  add_exp10<T>(catalogue);
  add_expm1<T>(catalogue);
  add_sinh_and_cosh<T>(catalogue);
  add_tanh<T>(catalogue);
}

const Family family("exp", [](Catalogue& catalogue) {
  add_family<float>(catalogue);
  add_family<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
