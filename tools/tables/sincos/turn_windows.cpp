// The bits of 1/(2 pi) for the large-argument reduction.
#include "support/header.h"
#include "support/real.h"

namespace quib::tables {
namespace {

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

}  // namespace
}  // namespace quib::tables
