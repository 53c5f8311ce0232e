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

// Results of every size, and many where the fast path ends, overflow begins or subnormals do.
template <Floating T, class Y>
Describe<T(T, Y)> over_the_range(Describe<T(T, Y)> op) {
  constexpr int top = Format<T>::bias;
  return op.also_jointly(with_power_of_size<T, Y>(uniform(-top - 70, top + 10)))
      .also_jointly(with_power_of_size<T, Y>(uniform(-top - 12, 2 - top)))
      .also_jointly(with_power_of_size<T, Y>(uniform(0.9 - top, 1.1 - top)))
      .also_jointly(with_power_of_size<T, Y>(uniform(top - 2, top + 2)))
      .also_jointly(with_power_of_size<T, Y>(either_sign(uniform(0.6 * top, 0.75 * top))));
}

// Clear of the ends of the normal range by more than the native grade's error.
template <Floating T>
bool has_normal_power(T x, Wide y) {
  const Wide size = y * std::log2(Wide{x});
  return x > 0 && std::isnormal(x) && size > 1.001 - Format<T>::bias &&
         size < Format<T>::bias + 0.999;
}

// exponent_of gives the y of x^y from the second argument.
template <Floating T, class Y>
void add_grades(Catalogue& catalogue, const Describe<T(T, Y)>& op, Wide (*exponent_of)(Y),
                const char* float_remark) {
  const auto general = op.within(ulps(by_precision<T>(16, 2))).opencl_limit("16");
  catalogue.push_back(general.remark(by_precision<T>(float_remark, "")));

  const std::string range = "x normal, x > 0, result normal";
  const auto in_range = [=](T x, Y y) { return has_normal_power(x, exponent_of(y)); };
  const auto native = op.native().remark(
      "No operand is special: a zero base counts as a tiny number, and a negative one is not "
      "refused. A result that underflows or overflows wraps around to any value, NaN included, so "
      "0^y need not be 0.");
  if constexpr (std::same_as<T, float>) {
    catalogue.push_back(native.within(relative(4e-4), range, in_range));
  } else {
    const auto moderate = [=](T x, Y y) {
      return in_range(x, y) && std::fabs(exponent_of(y)) <= 100;
    };
    catalogue.push_back(native.within(relative(1e-8), range + ", exponent within ±100", moderate)
                            .within(relative(1e-6), range, in_range));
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
  const auto itself = +[](T y) -> Wide { return y; };
  add_grades(catalogue, real_power("pow").mpfr(mpfr_pow), itself, inexact);
  add_grades(catalogue, real_power("powr").mpfr(true_powr), itself, inexact);

  const auto pown = over_the_range(Describe<T(T, int32_t)>("pown").named("x", "n"))
                        .ordinary(either_sign(base), integers(-10, 10))
                        .also(either_sign(near(1)), integers(INT32_MIN, INT32_MAX))
                        .also(any_base, integers(-3, 3))
                        .hard_case(f32(0x3f7df970), 10994)  // just below 2^-126
                        .hard_case(f32(0x3f7ab010), 4165)
                        .hard_case(f32(0x3f7cffcd), -7402)
                        .mpfr(mpfr_pow_si)
                        .libm([](T x, int32_t n) { return std::pow(x, static_cast<T>(n)); });
  add_grades(
      catalogue, pown, +[](int32_t n) -> Wide { return n; },
      "Exact results can be missed: 1^n and 2^3 are one ulp off. x^0 is exactly 1.");

  const auto rootn = Describe<T(T, int32_t)>("rootn")
                         .named("x", "n")
                         .ordinary(logarithmic(1e-3, 1e3), either_sign(integers(2, 10)))
                         .also(any_base, integers(-8, 8))
                         .also(any_base, one_of({-3, 3}))
                         .also(near(1), integers(-100, 100))
                         .hard_case(f32(0x00800002), -3)
                         .mpfr(mpfr_rootn_si)
                         .libm([](T x, int32_t n) { return std::pow(x, 1 / static_cast<T>(n)); });
  add_grades(
      catalogue, rootn, +[](int32_t n) { return 1 / Wide(n); },
      "1/n is rounded to `float`, so the error grows with |ln x| unless n is a power of two.");
}

const Family powers("pow", [](Catalogue& catalogue) {
  add_powers<float>(catalogue);
  add_powers<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
