/*
 * Builds the rows for `erf` and `erfc`, general and native, in both precisions. Each function has
 * one base description with its samplers, MPFR reference and twin, from which both grades are
 * derived under a common bound. The samplers crowd the places where the method or the result
 * changes: joints between polynomials, tiny arguments and the points of saturation.
 */
#include "support/describe.h"

namespace quib::test {
namespace {

// Where one polynomial hands over to the next: so many points in each binade from `low` on.
Sampler joints(Wide low, int binades, int per_binade) {
  // The quotient of i picks the binade and the remainder the step within it. With `low` = 2^-5 and
  // 16 points per binade, i = 17 gives 2^-4 * 17/16 = 0.06640625, and i = 112 gives 4, the end of
  // the seventh binade.
  return either_sign(near([=, index = integers(0, binades * per_binade)](Random& random) {
    const auto i = static_cast<int>(index(random));
    return std::ldexp(low * (per_binade + i % per_binade) / per_binade, i / per_binade);
  }));
}

template <Floating T>
void add_erf(Catalogue& catalogue) {
  // Steers the samples and limits no claim: arguments are drawn close to it and, on a logarithmic
  // scale, from it down to the smallest subnormal.
  const Wide tiny = by_precision<T>(0x1p-62, 0x1p-512);
  const auto erf = Describe<T(T)>("erf")
                       .ordinary(uniform(-4, 4))
                       .also(uniform(4, 6.5))
                       .also(either_sign(logarithmic(0x1p-12, 1)))
                       .also(by_precision<T>(joints(0x1p-5, 7, 16), joints(0x1p-3, 6, 8)))
                       .also(either_sign(near(tiny)))
                       .also(either_sign(logarithmic(Limits<T>::denorm_min(), tiny)))
                       .mpfr(mpfr_erf)
                       .libm([](T x) { return std::erf(x); });
  const Bound bound = ulps(by_precision<T>(1, 2.2));

  const auto general = erf.within(bound).opencl_limit("16").screen(std::erf);
  const auto native = erf.native().remark(infinity_gives_nan);
  if constexpr (std::same_as<T, float>) {
    // The two ranges meet at 2^-124 and together cover the finite arguments, so the number must
    // change in both places at once. The hard case, about 1.62 * 2^-125, belongs to the lower
    // range with its looser bound.
    const Range<T> underflows = magnitude_below<T>(0x1p-124);
    const auto x = argument<0>(erf);
    const Range<T> rest = both(finite(x), at_least(magnitude(x), 0x1p-124));
    catalogue.push_back(general);
    catalogue.push_back(
        native.within(bound, rest).within(ulps(1.02), underflows).hard_case(f32(0x014fed49)));
  } else {
    catalogue.push_back(general.remark(
        "The result is ±(1 - 2^-53) for 5.9216 ≤ |x| < 6, and ±1 only from there on."));
    catalogue.push_back(native.within(bound, x_finite<T>));
  }
}

template <Floating T>
void add_erfc(Catalogue& catalogue) {
  const Sampler saturation = by_precision<T>(one_of({-3.8325069, 9.1945496, 10.054195}),
                                             one_of({-5.8635847, 26.543258, 27.226017}));
  // The logarithmic samples end at 10.1 or 27.3, just past the last point of `saturation`. The
  // hard cases are cast to T, so the `float` rows test rounded neighbours of them, not the worst
  // doubles themselves.
  const auto erfc = Describe<T(T)>("erfc")
                        .ordinary(uniform(-3, 6))
                        .also(uniform(-29, 29))
                        .also(logarithmic(0x1p-4, by_precision<T>(10.1, 27.3)))
                        .also(joints(0x1p-2, 7, 4))
                        .also(near(saturation))
                        // The worst doubles found, 3.784 ulp, where row 25 of erfcx is
                        // 0.8 * 2^-53 off and the result lies just below a power of two; then the
                        // worst of row 21, which is 0.5 * 2^-53 off, 3.459 ulp; then two found by
                        // sparser searches of the same rows.
                        .hard_case(static_cast<T>(0x1.2b58fbffa811fp+4))
                        .hard_case(static_cast<T>(0x1.2ac0b89662534p+4))
                        .hard_case(static_cast<T>(0x1.2b0aad3d696e2p+3))
                        .hard_case(static_cast<T>(0x1.3c538bafc9773p+4))
                        .hard_case(static_cast<T>(0x1.3c3e815f4f684p+3))
                        .mpfr(mpfr_erfc)
                        .wide_screen([](Wide x) { return std::erfc(x); })
                        .libm([](T x) { return std::erfc(x); });
  // In `double` the worst case found, 3.784 ulp, leaves little room under 4; a changed kernel or
  // table needs that search again.
  const Bound bound = ulps(by_precision<T>(1, 4));

  const auto general = erfc.within(bound).opencl_limit("16").screen(std::erfc);
  catalogue.push_back(
      by_precision<T>(general.slower("two passes of the `double` kernel"), general));
  // The samples reach ±29, so some fall outside the range claimed here and are covered by the
  // remark instead of the bound.
  catalogue.push_back(
      erfc.native().within(bound, magnitude_below<T>(28.56L)).remark(meaningless_outside_range));
}

const Family error_functions("erf", [](Catalogue& catalogue) {
  add_erf<float>(catalogue);
  add_erf<double>(catalogue);
  add_erfc<float>(catalogue);
  add_erfc<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
