// The tables of the exponentials, sinh and cosh.
#include "support/grids.h"
#include "support/split.h"

namespace quib::tables {
namespace {

// The fraction field of 2^(j/N).
template <Floating T, int N>
Entry power_fraction(int j) {
  // For 0 <= j < N the argument is in [1, 2), so the exponent is the same for each entry and can
  // be left out. Entry 0 is zero, as 1 has no fraction bits.
  return fraction_field(nearest<T>(root_of_two(j, N)));
}

// 2^(j/N) as a multiple of 2^-FractionBits, and the rest.
template <Floating T, int N, int FractionBits>
Entry split_power(int j) {
  // hi is a multiple of 2^-FractionBits in [1, 2), which makes FractionBits + 1 significant bits:
  // 12 of a float's 24 for 11, and 26 of a double's 53 for 25. The square of such a hi is
  // therefore exact.
  const auto [hi, lo] = split_at<T>(root_of_two(j, N), -FractionBits);
  return {fraction_field(hi), lo};
}

const Generator powers("exp/tables/powers.h", [](Header& header) {
  header.table("2^(j/512), for exp10.", "float float_powers_512", 512,
               [](int j) { return nearest<float>(root_of_two(j, 512)); });

  header.table("2^(j/1024), divided by the factor in the monic cubic of exp: nearly 6.",
               "double scaled_powers_1024", 1024, [](int j) {
                 // The divisor is a string because a double literal would round its digits first.
                 // Entry 0 is about 0.1666666674: the cubic's leading coefficient has moved into
                 // the table, so the polynomial itself can start with 1.
                 return nearest<double>(root_of_two(j, 1024) / Real("5.999999973728264661"));
               });
  header.table(
      "2^(j/64), divided by the factor in the monic quadratic of the native exp: nearly 2 (64 / ln "
      "2)^2.",
      "double scaled_powers_64", 64,
      [](int j) { return nearest<double>(root_of_two(j, 64) / Real("17050.605942580063")); });

  header.table("The fraction field of 2^(j/64), for the exp of SSE4.1.", "uint64_t s_dwExp2", 64,
               power_fraction<double, 64>);
  header.table("The fraction field of 2^(j/32), for the native expm1.",
               "uint32_t float_power_fractions_32", 32, power_fraction<float, 32>);
  header.table("The fraction field of 2^(j/128), for the native expm1.",
               "uint64_t power_fractions_128", 128, power_fraction<double, 128>);

  header.text(R"(
// hi + lo, where hi is in [1, 2) and has half the bits of a T.
template <class T>
struct SplitPower {
  Unsigned<T> hi_fraction;
  T lo;
};)");
  header.table("2^(j/64), for expm1.", "SplitPower<float> float_split_powers_64", 64,
               split_power<float, 64, 11>);
  header.table("2^(j/128), for expm1.", "SplitPower<double> split_powers_128", 128,
               split_power<double, 128, 25>);

  header.text(R"(
// rounded * (1 + relative_error)
struct RelativePair {
  double rounded;
  double relative_error;
};)");
  header.table("2^(j/64), for the callouts.", "RelativePair power_pairs_64", 64, [](int j) {
    const auto rounded = nearest<double>(root_of_two(j, 64));
    // The quotient is taken in Real, where the tiny difference from 1 survives; in double it would
    // mostly be lost.
    return Entry{rounded, nearest<double>(root_of_two(j, 64) / rounded - 1)};
  });
});

const Generator hyperbolic("exp/tables/hyperbolic.h", [](Header& header) {
  header.text(R"(
struct SinhPoint {
  double sinh;          // sinh v
  double half_falling;  // e^-v / 2
};)");
  header.table("At v = j ln 2 / 128, for sinh.", "SinhPoint sinh_points_128", 128, [](int j) {
    // As v = j ln 2 / 128, e^-v is 2^(-j/128). At j = 64 both members are sqrt(2) / 4, about
    // 0.35355.
    return Entry{nearest<double>(sinh(j * ln2() / 128)), nearest<double>(root_of_two(-j, 128) / 2)};
  });
  // As 2^((256 - j)/256) / 2 = 2^(-j/256), the table read backwards from entry 256 gives the
  // falling powers, and j = 0 needs that last entry.
  header.table("2^(j/256) / 2, up to and including j = 256, for cosh.", "double half_powers_256",
               257, [](int j) { return nearest<double>(root_of_two(j, 256) / 2); });

  header.text(R"(
// hi + lo
struct AbsolutePair {
  double hi;
  double lo;
};)");
  header.table("2^(j/64), for the callouts of sinh and cosh.", "AbsolutePair _drudSinhHATab", 64,
               [](int j) { return split_rounded<double>(root_of_two(j, 64)); });
});

}  // namespace
}  // namespace quib::tables
