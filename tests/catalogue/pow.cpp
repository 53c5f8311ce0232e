#include <optional>

#include "support/describe.h"

namespace quib::test {
namespace {

// MPFR has powr(1, NaN) = 1, where OpenCL C has a NaN.
int true_powr(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y, mpfr_rnd_t mode) {
  return mpfr_nan_p(y) ? mpfr_set(r, y, mode) : mpfr_powr(r, x, y, mode);
}

// Operands whose power is 2^size. Half of the bases are close to 1, and so have large exponents.
template <Floating T, class Y>
auto with_power_of_size(const Sampler& size) {
  const std::vector<Sampler> bases = {near(1), near(1), uniform(0.5, 2), any_size<T>()};
  return [=](Random& random) {
    const auto x = static_cast<T>(bases[random() % bases.size()](random));
    const Wide y = x == 1 ? 1 : size(random) / std::log2(Wide{x});
    return std::tuple{x, read_as<Y>(nearest(lane_type<Y>, y))};
  };
}

// The same, of bases at the ends of the float logarithm's interval, where its error peaks.
template <Floating T, class Y>
auto at_the_logarithms_ends(const Sampler& size) {
  return [=, base = near(one_of({2.0 / 3, 4.0 / 3}))](Random& random) {
    const auto x = static_cast<T>(base(random));
    const Wide y = size(random) / std::log2(Wide{x});
    return std::tuple{x, read_as<Y>(nearest(lane_type<Y>, y))};
  };
}

// Results of every size, and many where the fast path ends, overflow begins or subnormals do.
template <Floating T, class Y>
Describe<T(T, Y)> over_the_range(Describe<T(T, Y)> op) {
  constexpr int top = Format<T>::bias;
  return op.also_jointly(with_power_of_size<T, Y>(uniform(-top - 70, top + 10)))
      .also_jointly(with_power_of_size<T, Y>(uniform(-top - 12, 2 - top)))
      .also_jointly(with_power_of_size<T, Y>(uniform(0.9 - top, 1.1 - top)))
      .also_jointly(with_power_of_size<T, Y>(uniform(top - 2, top + 2)))
      .also_jointly(with_power_of_size<T, Y>(either_sign(uniform(0.6 * top, 0.75 * top))))
      .also_jointly(at_the_logarithms_ends<T, Y>(either_sign(uniform(top - 6, top + 1))));
}

// What a native range says of the second argument, y: the power that it gives, what it must be,
// and the size that the double's tighter claim bounds.
template <Floating T, class Y>
struct Exponent {
  Quantity<T, Y> power;
  std::optional<Range<T, Y>> condition;
  std::optional<Quantity<T, Y>> size;
};

// The result clear of the ends of the normal range by more than the native grade's error: its
// size in binades, y log2 x, is a thousandth of a binade inside them.
template <Floating T, class Y>
Range<T, Y> has_normal_power(const Describe<T(T, Y)>& op, const Exponent<T, Y>& exponent) {
  constexpr Wide least = 1.001L - Format<T>::bias;
  constexpr Wide most = Format<T>::bias + 0.999L;
  const auto x = argument<0>(op);
  const Range<T, Y> base = both(normal(x), above(x, 0));
  return both(exponent.condition ? both(base, *exponent.condition) : base,
              between(above(exponent.power, least), below(exponent.power, most)));
}

// The native double grade takes its logarithm from the estimate of a reciprocal, and so does
// the general float rootn, which works as that grade does.
template <Floating T, class Y>
void add_grades(Catalogue& catalogue, const Describe<T(T, Y)>& op, const Exponent<T, Y>& exponent,
                const std::string& why_slower, const std::string& float_remark,
                const std::string& remark = "", bool coarse_in_float = false) {
  const auto coarse = op.starts_from_estimate();
  const auto& general_kernel = std::same_as<T, float> && coarse_in_float ? coarse : op;
  const auto general = general_kernel.within(ulps(by_precision<T>(16, 2))).opencl_limit("16");
  const std::string own = by_precision<T>(float_remark, std::string());
  const auto timed = why_slower.empty() ? general : general.slower(why_slower);
  catalogue.push_back(
      timed.remark(own.empty() || remark.empty() ? own + remark : own + " " + remark));

  const Range<T, Y> range = has_normal_power(op, exponent);
  const auto& native_kernel = std::same_as<T, float> ? op : coarse;
  const auto native = native_kernel.native().remark(
      "No operand is special: a zero base counts as a tiny number, and a negative one is not "
      "refused. A result that underflows or overflows wraps around to any value, NaN included, so "
      "0^y need not be 0.");
  if constexpr (std::same_as<T, float>) {
    catalogue.push_back(native.within(relative(4e-4), range));
  } else if (!exponent.size) {
    catalogue.push_back(native.within(relative(1e-8), range));
  } else {
    const Range<T, Y> moderate = at_most(*exponent.size, 100);
    catalogue.push_back(
        native.within(relative(1e-8), both(range, moderate)).within(relative(1e-6), range));
  }
}

template <Floating T>
void add_powers(Catalogue& catalogue) {
  const Sampler base = logarithmic(1e-2, 1e2);
  const Sampler any_base = either_sign(any_size<T>());

  const auto real_power = [&](const char* name) {
    return over_the_range(Describe<T(T, T)>(name).named("x", "y"))
        .ordinary(base, uniform(-10, 10))
        .also(either_sign(base), integers(-200, 200))
        .also(any_base, uniform(-2, 2))
        .hard_case(f32(0x3f7deb0f), 0x1.eaefcap12F)
        .libm([](T x, T y) { return std::pow(x, y); });
  };
  const char* inexact = "Exact results can be missed: 10^2 is one ulp off.";
  const auto of_real = [](const Describe<T(T, T)>& op) {
    const auto y = argument<1>(op);
    return Exponent<T, T>{power(argument<0>(op), y), finite(y), magnitude(y)};
  };
  // The worst double found by a dense search, 1.409 ulp, where the result is subnormal.
  const auto with_worst_double = [](const Describe<T(T, T)>& op) {
    return op.double_hard_case(f64(0x3fe394154bd174bd), f64(0x40967e5d917171be));
  };
  const auto pow = with_worst_double(real_power("pow").mpfr(mpfr_pow));
  const auto powr = with_worst_double(real_power("powr").mpfr(true_powr));
  const std::string three_steps =
      by_precision<T>("a logarithm and a product in two parts, then an exponential", std::string());
  add_grades(catalogue, pow, of_real(pow), three_steps, inexact);
  add_grades(catalogue, powr, of_real(powr), three_steps, inexact,
             "Unlike `pow`, `powr(1, NaN)` is a NaN.");

  const auto pown = over_the_range(Describe<T(T, int32_t)>("pown").named("x", "y"))
                        .ordinary(either_sign(base), integers(-10, 10))
                        .also(either_sign(near(1)), integers(INT32_MIN, INT32_MAX))
                        .also(any_base, integers(-3, 3))
                        .hard_case(f32(0x3f7df970), 10994)  // just below 2^-126
                        .hard_case(f32(0x3f7ab010), 4165)
                        .hard_case(f32(0x3f7cffcd), -7402)
                        .mpfr(mpfr_pow_si)
                        .libm([](T x, int32_t n) { return std::pow(x, static_cast<T>(n)); });
  add_grades(catalogue, pown,
             Exponent<T, int32_t>{power(argument<0>(pown), argument<1>(pown)), std::nullopt,
                                  magnitude(argument<1>(pown))},
             three_steps,
             "Exact results can be missed: 1^y and 2^3 are one ulp off. x^0 is exactly 1.");

  const auto rootn = Describe<T(T, int32_t)>("rootn")
                         .named("x", "y")
                         .ordinary(logarithmic(1e-3, 1e3), either_sign(integers(2, 10)))
                         .also(any_base, integers(-8, 8))
                         .also(any_base, one_of({-3, 3}))
                         .also(near(1), integers(-100, 100))
                         .hard_case(f32(0x00800002), -3)
                         .mpfr(mpfr_rootn_si)
                         .libm([](T x, int32_t n) { return std::pow(x, 1 / static_cast<T>(n)); });
  // Every y ≠ 0 has |1/y| ≤ 1, so the double's tighter claim covers them all.
  add_grades(
      catalogue, rootn,
      Exponent<T, int32_t>{power(argument<0>(rootn), argument<1>(rootn), true),
                           other_than(argument<1>(rootn), 0), std::nullopt},
      by_precision<T>("two passes in `double`", "as `pow`, after a division"),
      "1/y is rounded to `float`, so the error grows with |ln x| unless y is a power of two.", "",
      true);
}

const Family powers("pow", [](Catalogue& catalogue) {
  add_powers<float>(catalogue);
  add_powers<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
