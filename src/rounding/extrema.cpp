// fmin and fmax, and minmag and maxmag, which go by magnitude. A number wins over a NaN.
#include "frame/export.h"
#include "rounding/callouts.h"

namespace quib::rounding {
namespace {

// Of two NaNs, y comes back as it is. Without a NaN, the fast path's value stands.
template <Floating T>
cout_status avoid_nan(T x, T y, T* result) {
  // For x = NaN and y = 2 this stores 2, and for x = 2 and y = NaN it stores 2 as well. Infinities
  // also lead here, but they fail both tests and leave *result untouched, so the fast path must
  // have got them right.
  if (is_nan(x) || is_nan(y)) {
    *result = is_nan(x) ? y : x;
  }
  return cout_ok;
}

// Of two zeros, fmin and fmax return y.
template <Floating T>
struct Fmin {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sfmin_cout_rare, __ocl_quib_dfmin_cout_rare);

  static FastPath<Simd<T>, Mask32> compute(Simd<T> x, Simd<T> y) {
    // The mask is wider than the NaN rule needs. For x = 3 and y = infinity, min gives 3, the lane
    // is still marked special, and avoid_nan then leaves the 3 in place.
    return {.value = min(x, y), .special = is_not_finite(x) | is_not_finite(y)};
  }
};

// The work is divided as in Fmin: max settles numbers and infinities, and whatever it gives for a
// NaN is overwritten by the callout.
template <Floating T>
struct Fmax {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sfmax_cout_rare, __ocl_quib_dfmax_cout_rare);

  static FastPath<Simd<T>, Mask32> compute(Simd<T> x, Simd<T> y) {
    return {.value = max(x, y), .special = is_not_finite(x) | is_not_finite(y)};
  }
};

// Between equal magnitudes the values decide. Of two zeros, minmag and maxmag return x.
template <Floating T>
struct Minmag {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_sminmag_cout_rare, __ocl_quib_dminmag_cout_rare);

  static FastPath<Simd<T>, Mask32> compute(Simd<T> x, Simd<T> y) {
    // The swapped operands of min(y, x) matter only for two zeros, since min gives its second
    // operand on a tie, and that must be x here. For -3 and 3 the magnitudes tie and min gives -3.
    // For -2 and 3 the inner select takes x, which is -2 with its sign kept.
    return {.value = select(abs(x) == abs(y), min(y, x), select(abs(x) < abs(y), x, y)),
            .special = is_not_finite(x) | is_not_finite(y)};
  }
};

template <Floating T>
struct Maxmag {
  static constexpr auto callout =
      by_precision<T>(__ocl_quib_smaxmag_cout_rare, __ocl_quib_dmaxmag_cout_rare);

  static FastPath<Simd<T>, Mask32> compute(Simd<T> x, Simd<T> y) {
    // For -3 and 3 the magnitudes tie and max gives 3. For -5 and 3 the inner select takes x, so
    // the result is -5, not 5. As in Minmag, swapping y and x in max would change which zero comes
    // back.
    return {.value = select(abs(x) == abs(y), max(y, x), select(abs(x) > abs(y), x, y)),
            .special = is_not_finite(x) | is_not_finite(y)};
  }
};

}  // namespace

// All eight callouts can share avoid_nan, because which operand survives a NaN does not depend on
// whether the smaller or the larger is wanted.
extern "C" cout_status __ocl_quib_sfmin_cout_rare(const float* x, const float* y, float* result) {
  return avoid_nan(*x, *y, result);
}

extern "C" cout_status __ocl_quib_dfmin_cout_rare(const double* x, const double* y,
                                                  double* result) {
  return avoid_nan(*x, *y, result);
}

extern "C" cout_status __ocl_quib_sfmax_cout_rare(const float* x, const float* y, float* result) {
  return avoid_nan(*x, *y, result);
}

extern "C" cout_status __ocl_quib_dfmax_cout_rare(const double* x, const double* y,
                                                  double* result) {
  return avoid_nan(*x, *y, result);
}

extern "C" cout_status __ocl_quib_sminmag_cout_rare(const float* x, const float* y, float* result) {
  return avoid_nan(*x, *y, result);
}

extern "C" cout_status __ocl_quib_dminmag_cout_rare(const double* x, const double* y,
                                                    double* result) {
  return avoid_nan(*x, *y, result);
}

extern "C" cout_status __ocl_quib_smaxmag_cout_rare(const float* x, const float* y, float* result) {
  return avoid_nan(*x, *y, result);
}

extern "C" cout_status __ocl_quib_dmaxmag_cout_rare(const double* x, const double* y,
                                                    double* result) {
  return avoid_nan(*x, *y, result);
}

// Each struct carries its own callout, so the type named here settles both the fast path and what
// handles its special lanes.
QUIB_EXPORT(fminf, Fmin<float>);
QUIB_EXPORT(fmin, Fmin<double>);
QUIB_EXPORT(fmaxf, Fmax<float>);
QUIB_EXPORT(fmax, Fmax<double>);
QUIB_EXPORT(minmagf, Minmag<float>);
QUIB_EXPORT(minmag, Minmag<double>);
QUIB_EXPORT(maxmagf, Maxmag<float>);
QUIB_EXPORT(maxmag, Maxmag<double>);

}  // namespace quib::rounding
