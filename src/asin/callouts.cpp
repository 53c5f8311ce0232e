// The float callouts of asin and acos work in double, and round once.
#include "asin/callouts.h"

#include "asin/precise_angles.h"

namespace quib::asin {
namespace {

// hi is the constant rounded to double, and lo the part that this rounding leaves out.
constexpr Pair half_pi = {0x1.921fb54442d18p0, 0x1.1a62633145c07p-54};
constexpr Pair pi = {0x1.921fb54442d18p1, 0x1.1a62633145c07p-53};

// Up to here asin x rounds to x.
constexpr double tiny = 0x1p-53;

// a - b, given |a| >= |b|.
double difference(Pair a, Pair b) {
  const auto [hi, error] = fast_two_sum(a.hi, -b.hi);
  // The small parts are summed first, so that the large hi enters only in the last addition.
  return hi + ((a.lo - b.lo) + error);
}

double rounded(Pair x) { return x.hi + x.lo; }

double arcsine_of_magnitude(double a) {
  if (a >= 0.5) {
    // asin a = pi/2 - acos a. Here acos a is at most pi/3, so half_pi is the larger, as difference
    // requires.
    return difference(half_pi, outer_arccosine(a));
  }
  if (a > tiny) {
    return rounded(inner_arcsine(a));
  }
  // Both give a: with the inexact flag unless it is zero, and with underflow if it is subnormal.
  return exponent_field(a) != 0 ? (a + 1) * a : a * a + a;
}

// Arcsine is odd, so the work is done on |x| and the sign put back, which also keeps -0.
double arcsine(double x) { return copy_sign(arcsine_of_magnitude(abs(x)), x); }

double arccosine(double x) {
  const double a = abs(x);
  if (a == 1) {
    return x > 0 ? 0 : at_run_time(pi.hi) + pi.lo;
  }
  if (a >= 0.5) {
    const Pair angle = outer_arccosine(a);
    // For negative x, acos x = pi - acos |x|: -1/2 gives pi - pi/3 = 2 pi/3.
    return x > 0 ? rounded(angle) : difference(pi, angle);
  }
  if (a > tiny) {
    const Pair angle = inner_arcsine(a);
    // acos x = pi/2 - asin x. Negating both halves of the pair gives asin of a negative x exactly.
    return difference(half_pi, x > 0 ? angle : Pair{-angle.hi, -angle.lo});
  }
  // asin x is as good as x here, so this is pi/2 - x, with the small terms joined before the large
  // one.
  return (half_pi.lo - (a + 1) * x) + half_pi.hi;
}

// By the bits, so that a NaN raises no flag.
template <Floating T>
bool in_domain(T x) {
  // Infinities and NaNs have larger magnitude bits than 1, so both fall outside.
  return magnitude_bits(x) <= bits(T{1});
}

template <Floating T>
cout_status deliver_nan(T x, T* result) {
  // A NaN argument is passed on without cout_domain; a number beyond 1 raises invalid and reports
  // it.
  return is_nan(x) ? deliver(result, x + x) : deliver(result, raise_invalid<T>(), cout_domain);
}

template <Floating T>
cout_status on_whole_domain(double (*function)(double), T x, T* result) {
  return in_domain(x) ? deliver(result, static_cast<T>(function(x))) : deliver_nan(x, result);
}

// Floats serve both precisions, since -0.5, 0, 0.5 and 1 are exact in either.
struct EndValues {
  float at_minus_one;
  float at_one;
};

constexpr EndValues asinpi_ends = {.at_minus_one = -0.5, .at_one = 0.5};
constexpr EndValues acospi_ends = {.at_minus_one = 1, .at_one = 0};

template <Floating T>
cout_status at_ends_only(EndValues ends, T x, T* result) {
  if (!in_domain(x)) {
    return deliver_nan(x, result);
  }
  return abs(x) == 1 ? deliver(result, x > 0 ? ends.at_one : ends.at_minus_one) : cout_ok;
}

}  // namespace

extern "C" cout_status __ocl_quib_sasin_cout_rare(const float* x, float* result) {
  return on_whole_domain(arcsine, *x, result);
}

extern "C" cout_status __ocl_quib_dasin_cout_rare(const double* x, double* result) {
  return on_whole_domain(arcsine, *x, result);
}

extern "C" cout_status __ocl_quib_sacos_cout_rare(const float* x, float* result) {
  return on_whole_domain(arccosine, *x, result);
}

extern "C" cout_status __ocl_quib_dacos_cout_rare(const double* x, double* result) {
  return on_whole_domain(arccosine, *x, result);
}

extern "C" cout_status __ocl_quib_sasinpi_cout_rare(const float* x, float* result) {
  return at_ends_only(asinpi_ends, *x, result);
}

extern "C" cout_status __ocl_quib_dasinpi_cout_rare(const double* x, double* result) {
  return at_ends_only(asinpi_ends, *x, result);
}

extern "C" cout_status __ocl_quib_sacospi_cout_rare(const float* x, float* result) {
  return at_ends_only(acospi_ends, *x, result);
}

extern "C" cout_status __ocl_quib_dacospi_cout_rare(const double* x, double* result) {
  return at_ends_only(acospi_ends, *x, result);
}

}  // namespace quib::asin
