// The bits of 1/(2 pi) for the large-argument reduction, and the sines and cosines of its steps.
#include "support/header.h"
#include "support/real.h"

namespace quib::tables {
namespace {

// ---- The reduction

// The three words of 1/(2 pi) that lie below the point once it is multiplied by the last place of
// a number with this exponent field.
template <Floating T>
Entry turn_window(int exponent_field) {
  constexpr int precision = 1400;  // the last row of doubles ends at bit 1164
  const int last_place = exponent_field - Format<T>::bias - Format<T>::fraction_bits;
  Real rest = ldexp(1 / mpfr::const_pi(precision), last_place - 1);

  std::vector<Unsigned<T>> words(3);
  for (auto& word : words) {
    rest = ldexp(frac(rest), 8 * sizeof word);
    word = static_cast<Unsigned<T>>(rest.toULong(MPFR_RNDZ));
  }
  return words;
}

const Generator turn_windows("sincos/tables/turn_windows.h", [](Header& header) {
  header.text(R"(
// A fraction of a turn, in three words.
template <class Word>
struct TurnWindow {
  Word high;
  Word middle;
  Word low;
};)");
  header.table(
      "Row e is floor(2^(e - 54) / (2 pi)) mod 2^96: the fraction of a turn in the last place of a "
      "float with the exponent field e.",
      "TurnWindow<uint32_t> __ocl_quib_ssin_reduction_data", 256, turn_window<float>);
  header.table("The same for a double: floor(2^(e - 883) / (2 pi)) mod 2^192.",
               "TurnWindow<uint64_t> __ocl_quib_dsin_reduction_data", 2048, turn_window<double>);
});

// ---- The steps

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
  const auto sin_hi = nearest<float>(a.sin());
  return {nearest<float>(a.cos() - cos_hi), nearest<float>(cos_hi), sin_hi,
          nearest<float>(a.sin() - sin_hi)};
}

// cos_hi is the power of two nearest by value, and sin_lo is cut to 24 bits.
Entry double_step(int step) {
  const Angle a{step, 512};
  const Real cos_hi = round_to_bits(a.cos(), 1);
  const auto sin_hi = nearest<double>(a.sin());
  return {nearest<double>(a.cos() - cos_hi), nearest<double>(cos_hi), sin_hi,
          nearest<double>(round_to_bits(a.sin() - sin_hi, 24, MPFR_RNDZ))};
}

const Generator steps("sincos/tables/steps.h", [](Header& header) {
  header.text(R"(
// The cosine and the sine of an angle, each as a sum of two.
template <Floating T>
struct CosineAndSine {
  T cos_lo;
  T cos_hi;  // zero or a signed power of two, so that products with it are exact
  T sin_hi;
  T sin_lo;
};)");
  header.table("Entry j is for the angle 2 pi j / 256.",
               "CosineAndSine<float> __ocl_quib_ssin_data_ha", 256, float_step);
  header.table("Entry j is for the angle 2 pi j / 512.",
               "CosineAndSine<double> __ocl_quib_dsin_data_ha", 512, double_step);
});

}  // namespace
}  // namespace quib::tables
