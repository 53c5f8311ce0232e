// The sines and cosines of the steps that the large-argument reduction counts.
#include "support/split.h"

namespace quib::tables {
namespace {

// An angle as a fraction of a turn, so that the quarter turns are exact.
struct Angle {
  int step;
  int steps_per_turn;

  Real sin() const { return evaluate(mpfr_sinu); }
  Real cos() const { return evaluate(mpfr_cosu); }

  Real evaluate(decltype(mpfr_sinu) function) const {
    Real value = step;
    function(value.mpfr_ptr(), value.mpfr_srcptr(), steps_per_turn, MPFR_RNDN);
    return value;
  }
};

// cos_hi is the power of two nearest on a logarithmic scale. It is found from 2 cos^2 a =
// 1 + cos 2a, which is exact at the ties.
Entry float_step(int step) {
  const Angle a{step, 256};
  const Real twice_squared = 1 + Angle{2 * step, a.steps_per_turn}.cos();
  const Real cos_hi = sgn(a.cos()) * exp2(floor(log2(twice_squared) / 2));
  const auto cosine = split<float>(a.cos(), cos_hi);
  const auto sine = split_rounded<float>(a.sin());
  return {cosine.lo, sine.hi, sine.lo, cosine.hi};
}

// cos_hi is the power of two nearest by value, and sin_lo is cut to 24 bits.
Entry double_step(int step) {
  const Angle a{step, 512};
  const auto cosine = split_rounded<double>(a.cos(), 1);
  const auto sin_hi = nearest<double>(a.sin());
  return {cosine.lo, cosine.hi, sin_hi,
          nearest<double>(round_to_bits(a.sin() - sin_hi, 24, MPFR_RNDZ))};
}

const Generator steps("sincos/tables/steps.h", [](Header& header) {
  header.text(R"(
// The cosine and the sine of an angle, each as a sum of two. cos_hi is zero or a signed power of
// two, so that products with it are exact. Each precision has an order of its own.
template <Floating T>
struct CosineAndSine;

template <>
struct CosineAndSine<float> {
  float cos_lo;
  float sin_hi;
  float sin_lo;
  float cos_hi;
};

template <>
struct CosineAndSine<double> {
  double cos_lo;
  double cos_hi;
  double sin_hi;
  double sin_lo;
};)");
  header.table("Entry j is for the angle 2 pi j / 256.",
               "CosineAndSine<float> __ocl_quib_ssin_data_ha", 256, float_step);
  header.table("Entry j is for the angle 2 pi j / 512.",
               "CosineAndSine<double> __ocl_quib_dsin_data_ha", 512, double_step);
});

}  // namespace
}  // namespace quib::tables
