/*
 * Builds the rows for `tgamma`, `lgamma` and `lgammar`, the last of which returns the sign of Γ as
 * well. The first part adapts MPFR and libm to the signatures the rows need and settles the sign
 * where Γ has none. The second finds the hard arguments, those beside poles and around the roots
 * of ln|Γ|. `describe_log_gamma` then holds what the two logarithmic functions share, and
 * `add_lgamma` completes it with references and twins.
 */
#include "support/describe.h"

namespace quib::test {
namespace {

// ---- References

// At a pole, an infinity or a NaN, Γ has no sign: then +1, but -1 for -0.
int sign_of_gamma(mpfr_ptr result, mpfr_srcptr x, mpfr_rnd_t mode) {
  // Zero is tested first because MPFR counts it as an integer, and its sign matters. Positive
  // integers skip the call too, rightly, since Γ is positive there. `result` serves as scratch for
  // the logarithm before the sign overwrites it.
  int sign = 1;
  if (mpfr_zero_p(x) != 0 || (mpfr_number_p(x) != 0 && mpfr_integer_p(x) == 0)) {
    mpfr_lgamma(result, &sign, x, mode);
  }
  return mpfr_set_si(result, sign, mode);
}

int log_gamma(mpfr_ptr result, mpfr_srcptr x, mpfr_rnd_t mode) {
  int sign = 0;
  return mpfr_lgamma(result, &sign, x, mode);
}

// The `_r` functions hand the sign back through a pointer instead of the global `signgam`, so
// value and sign belong to the same call.
template <Floating T>
std::pair<T, int32_t> libm_lgamma(T x) {
  int sign = 0;
  const T value = by_precision<T>(lgammaf_r, lgamma_r)(x, &sign);
  return {value, sign};
}

double screen_lgamma(double x) { return libm_lgamma(x).first; }

double screen_sign(double x) {
  // Must follow the same rule as `sign_of_gamma`, or screen and reference would disagree at the
  // poles.
  const bool has_sign = x == 0 || (std::isfinite(x) && x != std::floor(x));
  return has_sign ? libm_lgamma(x).second : 1;
}

// ---- Arguments

// Within 2^-4 of an integer, on a scale that reaches down to its neighbouring numbers.
Sampler beside_poles(int64_t farthest) { return near(integers(farthest, -1)); }

// The two roots of ln|Γ| in each unit interval from -2 to -18, by bisection from its middle.
std::vector<Wide> negative_roots() {
  // ln|Γ| is positive towards both poles of a unit interval and negative at its middle, so each
  // half holds one root; for n = 2 they are about -2.457 and -2.748. The loop starts at 2 because
  // |Γ(-1.5)| is about 2.36, which leaves no negative middle. A midpoint that rounds onto a pole
  // gives +infinity and counts as above zero.
  std::vector<Wide> roots;
  for (int n = 2; n < 18; ++n) {
    for (Wide above_zero : {-n, -n - 1}) {
      Wide below_zero = -n - 0.5L;
      for (int step = 0; step < 64; ++step) {
        const Wide middle = (above_zero + below_zero) / 2;
        (libm_lgamma<double>(middle).first > 0 ? above_zero : below_zero) = middle;
      }
      roots.push_back(below_zero);
    }
  }
  return roots;
}

// On the scale of a root's distance from its pole, where its polynomial ends.
Sampler around_roots(const Sampler& root) {
  // The nearest integer is the root's pole. For the root -2.457 the distance 0.457 is stretched to
  // between 0.32 and 0.594, giving x from about -2.32 to -2.594. Scaling the distance also suits
  // roots that lie extremely close to their pole.
  return [=, stretch = uniform(0.7, 1.3)](Random& random) {
    const Wide x = root(random);
    return std::round(x) + (x - std::round(x)) * stretch(random);
  };
}

// ---- Rows

template <Floating T>
void add_tgamma(Catalogue& catalogue) {
  // The ends are widened before sampling: in `float` the uniform samples run from -45 to 36.0401,
  // so results that overflow or vanish are drawn too.
  const Wide overflow = by_precision<T>(35.0401, 171.62437695630274);
  const int underflow = by_precision<T>(-43, -185);
  catalogue.push_back(
      Describe<T(T)>("tgamma")
          .ordinary(uniform(0, 30))
          .also_timed("negative", uniform(-30, 0))
          .also(uniform(underflow - 2, overflow + 1))
          .also(uniform(-2, 2))
          .also(near(one_of({0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 8, 16, overflow})))
          .also(beside_poles(underflow - 1))
          .also(either_sign(near(by_precision<T>(0x1p-128, 0x1p-1024))))
          .mpfr(mpfr_gamma)
          .within(ulps(1))
          .opencl_limit("16")
          .libm([](T x) { return std::tgamma(x); })
          .screen(std::tgamma));
}

// What lgamma and lgammar have in common.
template <Floating T, class Result>
auto describe_log_gamma(const char* name) {
  // The roots are worked out anew on each call, with 32 bisections of 64 steps.
  const Sampler root = one_of(negative_roots());
  const Wide overflow = by_precision<T>(4.085003425410169e36, 2.5599833278516383e305);
  const std::string one_at_a_time = "x87 polynomials of high degree, one lane at a time";
  const auto row =
      Describe<Result(T)>(name)
          .ordinary(uniform(0, 100))
          .also_timed("negative", uniform(-30, 0))
          .also(uniform(-2, 4))
          .also(either_sign(logarithmic(4, 0x1p53)))
          .also(near(one_of({0.875, 1, 1.25, 1.5, 1.75, 2, 2.25, 4, 512, 8192, overflow})))
          .also(near(one_of({-17.5, -512, -512.5, -8192, -8192.5})))
          .also(beside_poles(-20))
          .also(near(root))
          .also(around_roots(root))
          .within(ulps(1))
          .opencl_limit("undefined")
          .screen(screen_lgamma)
          .slower(one_at_a_time);
  // "negative" must match the name given to `also_timed` above; in `double` that timing is marked
  // slower as well.
  return by_precision<T>(row, row.slower(one_at_a_time, "negative"));
}

template <Floating T>
void add_lgamma(Catalogue& catalogue) {
  const std::string x87 = "The x87 precision control must be at its default of 64 bits.";
  catalogue.push_back(describe_log_gamma<T, T>("lgamma")
                          .mpfr(log_gamma)
                          .libm([](T x) { return libm_lgamma(x).first; })
                          .remark(by_precision<T>(x87, std::string())));
  // There is one reference for each part of the result, `log_gamma` for the value and
  // `sign_of_gamma` for the sign. `screen_sign` likewise joins the `screen_lgamma` set in the
  // shared description.
  catalogue.push_back(describe_log_gamma<T, std::pair<T, int32_t>>("lgammar")
                          .named("x", "signp")
                          .mpfr(log_gamma, sign_of_gamma)
                          .libm([](T x) { return libm_lgamma(x); })
                          .screen(screen_sign)
                          .remark("The sign is +1 at the poles, at infinities and for a NaN, "
                                  "except that -0 gives -1. " +
                                  x87));
}

const Family gamma("gamma", [](Catalogue& catalogue) {
  add_tgamma<float>(catalogue);
  add_tgamma<double>(catalogue);
  add_lgamma<float>(catalogue);
  add_lgamma<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
