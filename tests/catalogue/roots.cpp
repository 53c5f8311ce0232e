/*
 * Adds rows to the catalogue for the square root, the hypotenuse, the cube root and the two
 * reciprocal roots, in float and double. Each helper builds base descriptions with sampled
 * operands and references, then derives a general row and a native row from each. What a row
 * claims, and over which operands, can depend on the precision, so bounds and branches are chosen
 * by T.
 */
#include "support/describe.h"

namespace quib::test {
namespace {

template <Floating T>
void add_square_roots(Catalogue& catalogue) {
  // 1, 2 and 4 bound two neighbouring binades, one with an even exponent and one with an odd,
  // which behave differently because a square root halves the exponent.
  const auto describe = [](const char* name) {
    return Describe<T(T)>(name)
        .ordinary(logarithmic(1e-3, 1e3))
        .also(any_size<T>())
        .also(any_subnormal<T>())
        .also(near(one_of({1, 2, 4, Limits<T>::min()})));
  };
  const auto root = [](T x) { return std::sqrt(x); };
  const auto sqrt = describe("sqrt").libm(root);

  // MPFR gives +inf at -0.
  const auto rsqrt =
      describe("rsqrt")
          .starts_from_estimate()
          .libm([](T x) { return 1 / std::sqrt(x); })
          .mpfr([](mpfr_ptr r, mpfr_ptr x, mpfr_rnd_t mode) {
            // Dividing 1 by the zero itself passes its sign on to the infinity; other operands,
            // negative ones and NaN included, go to MPFR's own function.
            return mpfr_zero_p(x) ? mpfr_ui_div(r, 1, x, mode) : mpfr_rec_sqrt(r, x, mode);
          });
  const auto rsqrt_general = rsqrt.within(ulps(2))
                                 .opencl_limit("2")
                                 .screen([](double x) { return 1 / std::sqrt(x); })
                                 .remark("`rsqrt(-0)` is -∞, as 1/√-0 is.");
  const auto rsqrt_native =
      rsqrt.native().within(relative(by_precision<T>(0x1p-11, 0x1p-32)), x_positive_normal<T>);

  if constexpr (std::same_as<T, float>) {
    // The float root is refined from the estimate of its reciprocal; the double root is the
    // processor's own.
    const auto refined = sqrt.starts_from_estimate();
    catalogue.push_back(
        refined.mpfr(mpfr_sqrt).within(ulps(1)).opencl_limit("3").screen(std::sqrt).slower(
            inline_twin));
    // Two claims divide the operands: the relative bound covers positive normal x, and the rest
    // must come within 1 ulp.
    catalogue.push_back(refined.native()
                            .mpfr(mpfr_sqrt)
                            .within(relative(0x1p-11), x_positive_normal<T>)
                            .within(ulps(1), all_other("x", x_positive_normal<T>)));
    catalogue.push_back(rsqrt_general);
    catalogue.push_back(rsqrt_native.remark("A subnormal gives an infinity."));
  } else {
    // IEEE 754 has the square root correctly rounded, so std::sqrt is itself the exact reference,
    // and rounding to nearest errs by at most half an ulp.
    catalogue.push_back(sqrt.model(root).within(exact).opencl_limit("0.5"));
    catalogue.push_back(sqrt.native().model(root).within(exact));
    catalogue.push_back(rsqrt_general);
    catalogue.push_back(
        rsqrt_native.remark("Zeros and subnormals give about 2^512, +∞ gives +∞, and a "
                            "negative x need not give a NaN."));
  }
}

template <Floating T>
void add_hypot(Catalogue& catalogue) {
  const Sampler ordinary = either_sign(logarithmic(1e-3, 1e3));
  // y is x times a ratio of 2^-10 to 2 in magnitude, so that both squares count: with x = 1 the
  // least y² is 2^-20, still within reach of a float's 24 bits. Independent draws over the whole
  // range would mostly leave one operand negligible.
  const auto comparable = [](const Sampler& size) {
    return [=, ratio = either_sign(logarithmic(0x1p-10, 2))](Random& random) {
      const Wide x = size(random);
      return std::tuple<T, T>(x, x * ratio(random));
    };
  };
  const auto hypot = Describe<T(T, T)>("hypot")
                         .named("x", "y")
                         .ordinary(ordinary, ordinary)
                         .also_jointly(comparable(any_size<T>()))
                         .also_jointly(comparable(any_subnormal<T>()))
                         .also_jointly(comparable(logarithmic(0x1p-35, 0x1p-32)))
                         .also_jointly(comparable(logarithmic(0x1p31, 0x1p34)))
                         .also_jointly(comparable(uniform(Limits<T>::max() / 2, Limits<T>::max())))
                         .mpfr(mpfr_hypot)
                         .libm([](T x, T y) { return std::hypot(x, y); })
                         .starts_from_estimate();

  catalogue.push_back(hypot.within(ulps(4)).opencl_limit("4"));
  // The sum as the kernel rounds it, in T, then to float for the estimate of its root.
  const auto sum = value<float, T, T>(
      "x*x + y*y", [](T x, T y) { return static_cast<float>(x * x + y * y); },
      by_precision<T>("with each product and the sum rounded to `float`",
                      "with each product and the sum rounded to `double`, and the sum then to "
                      "`float`"));
  // The limit falls on the sum, not on the operands: in double, x = y = 2^70 makes it 2^141, which
  // overflows float, so that pair is outside the claim though its hypotenuse is an ordinary
  // number.
  catalogue.push_back(hypot.native()
                          .within(relative(by_precision<T>(0x1p-11, 0x1p-32)), normal(sum))
                          .remark("`hypot(0, 0)` is a NaN."));
}

template <Floating T>
void add_cube_root(Catalogue& catalogue, Describe<T(T)> root, double (*screen)(double),
                   double native_bound) {
  // 32 to 256 spans three binades, a whole cycle, since dividing the exponent by three leaves a
  // remainder of 0, 1 or 2.
  root = root.ordinary(either_sign(logarithmic(1e-3, 1e3)))
             .also(either_sign(any_subnormal<T>()))
             .also(near(integers(32, 256)));  // has the ends of all the tables' intervals
  catalogue.push_back(root.within(ulps(2)).screen(screen));
  catalogue.push_back(
      root.native()
          .opencl_limit("")
          .within(relative(native_bound), x_normal<T>)
          .remark("Zeros, subnormals, infinities and NaNs give finite numbers that mean nothing."));
}

template <Floating T>
void add_cube_roots(Catalogue& catalogue) {
  const auto cbrt = Describe<T(T)>("cbrt").mpfr(mpfr_cbrt).libm([](T x) { return std::cbrt(x); });
  const auto rcbrt = Describe<T(T)>("rcbrt")
                         .mpfr([](mpfr_ptr r, mpfr_ptr x, mpfr_rnd_t mode) {
                           // The reference takes two steps, the root and then its reciprocal: -8
                           // gives -2 and then -0.5, and -0 stays -0 and then gives -∞.
                           Mpfr root(0, 128);
                           mpfr_cbrt(root, x, mode);
                           return mpfr_ui_div(r, 1, root, mode);
                         })
                         .libm([](T x) { return 1 / std::cbrt(x); });
  const char* remark =
      by_precision<T>("", "Exact results can be missed: `cbrt(-27)` is one ulp off.");
  add_cube_root(catalogue, cbrt.opencl_limit("2").remark(remark), std::cbrt,
                by_precision<T>(0x1p-14, 0x1p-28));
  add_cube_root(
      catalogue, rcbrt, [](double x) { return 1 / std::cbrt(x); },
      by_precision<T>(0x1p-14, 0x1p-32));
}

const Family roots("roots", [](Catalogue& catalogue) {
  add_square_roots<float>(catalogue);
  add_square_roots<double>(catalogue);
  add_hypot<float>(catalogue);
  add_hypot<double>(catalogue);
  add_cube_roots<float>(catalogue);
  add_cube_roots<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
