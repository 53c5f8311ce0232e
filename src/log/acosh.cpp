// The inverse hyperbolic cosine.
#include "log/acosh_sse41.h"
#include "log/callouts.h"
#include "log/inverse_hyperbolic.h"

namespace quib::log {
namespace {

// The fast path leaves no finite x above 1.
template <Floating T>
cout_status special_acosh(T x, T* result) {
  if (is_nan(x) || x == infinity<T>) {
    return deliver(result, x * x);
  }
  return x == 1 ? deliver(result, 0) : deliver(result, raise_invalid<T>(), cout_domain);
}

// acosh x = ln(1 + v), with v = (x - 1) + sqrt((x - 1)(x + 1)), for x > 1.
// Largest errors, for floats and doubles: 3.201 and 4.648 ulp; in the native grade 2^-12.7 and
// 2^-31.8, relative.
template <Grade G, Floating T>
Simd<T> inverse_cosh(Simd<T> x) {
  constexpr int terms = G == Grade::general ? by_precision<T>(3, 4) : by_precision<T>(1, 2);
  const auto& c = inverse_hyperbolic_data<T, G>();
  const Simd<T> excess = x - c.one;
  const auto root = root_by_series<terms>(split_by_mask((x + c.one) * excess, c.radicand_mask), c);
  const Simd<T> v = excess + ((root.hi + root.lo) + root.correction);
  return ln_of_sum_or_twice(c.core.one_plus(v), x, c);
}

template <Floating T>
struct Acosh {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sacosh_cout_rare, __ocl_quib_dacosh_cout_rare);
  static constexpr T floating_fill = 2;

  static FastPath<Simd<T>> compute(Simd<T> x) {
    const auto& c = inverse_hyperbolic_data<T, Grade::general>();
    return {.value = inverse_cosh<Grade::general>(x),
            .special = not_less(c.one, x) | not_less_equal(x, c.largest)};
  }
};

template <Floating T>
struct AcoshNative {
  static constexpr T floating_fill = 2;

  // At 1 the root is 0 times an infinite estimate.
  static Simd<T> compute(Simd<T> x) {
    const auto& c = inverse_hyperbolic_data<T, Grade::native>();
    return where(x != c.one, inverse_cosh<Grade::native>(x));
  }
};

}  // namespace

extern "C" cout_status __ocl_quib_sacosh_cout_rare(const float* x, float* result) {
  return special_acosh(*x, result);
}

extern "C" cout_status __ocl_quib_dacosh_cout_rare(const double* x, double* result) {
  return special_acosh(*x, result);
}

QUIB_EXPORT(acoshf, ReplacedOnSse41<4, AcoshSse41<float>, Acosh<float>>);
QUIB_EXPORT(acosh, ReplacedOnSse41<2, AcoshSse41<double>, Acosh<double>>);
QUIB_EXPORT_NATIVE(acoshf, ReplacedOnSse41<4, AcoshSse41<float>, AcoshNative<float>>);
QUIB_EXPORT_NATIVE(acosh, ReplacedOnSse41<2, AcoshSse41<double>, AcoshNative<double>>);

}  // namespace quib::log
