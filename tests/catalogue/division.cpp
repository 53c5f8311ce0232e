#include "support/describe.h"

namespace quib::test {
namespace {

template <Floating T>
void add_division(Catalogue& catalogue) {
  const Sampler ordinary = either_sign(logarithmic(1e-3, 1e3));
  const auto reciprocal = [](T x) { return 1 / x; };
  const auto quotient = [](T x, T y) { return x / y; };
  const auto inv = Describe<T(T)>("inv").ordinary(ordinary).libm(reciprocal);
  const auto div =
      Describe<T(T, T)>("div").named("x", "y").ordinary(ordinary, ordinary).libm(quotient);
  const char* limit = by_precision<T>("2.5", "0.5");

  catalogue.push_back(inv.model(reciprocal).within(exact).opencl_limit(limit));
  catalogue.push_back(div.model(quotient).within(exact).opencl_limit(limit));

  const auto inv_native = inv.native().mpfr(
      [](mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t mode) { return mpfr_ui_div(r, 1, x, mode); });
  const auto div_native = div.native().mpfr(mpfr_div);
  if constexpr (std::same_as<T, float>) {
    const auto invertible = [](T y) { return std::isnormal(y) && std::fabs(y) < 0x1p125; };
    catalogue.push_back(inv_native.within(relative(0x1p-11), "x normal, |x| < 2^125", invertible));
    catalogue.push_back(div_native.within(
        relative(0x1p-11), "y normal, |y| < 2^125, 2^-125 < |x/y| < 2^127", [=](T x, T y) {
          return invertible(y) && std::fabs(x / y) > 0x1p-125 && std::fabs(x / y) < 0x1p127;
        }));
  } else {
    const auto not_tiny = [](T y) { return exponent_field(y) != 0; };
    const char* remark = "At widths 1, 8 and 16 a divisor of ±0 counts as ±2^-1023.";
    catalogue.push_back(
        inv_native.within(ulps(6), "x neither zero nor subnormal", not_tiny).remark(remark));
    catalogue.push_back(
        div_native
            .within(ulps(6), "y neither zero nor subnormal", [=](T, T y) { return not_tiny(y); })
            .remark(remark));
  }
}

const Family division("division", [](Catalogue& catalogue) {
  add_division<float>(catalogue);
  add_division<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
