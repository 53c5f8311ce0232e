// The tables of the exponentials and the hyperbolic functions.
#include "support/fit.h"
#include "support/header.h"

namespace quib::tables {
namespace {

// 2^(j/n).
Real power(int j, int n) { return exp2(Real(j) / n); }

// The fraction field of 2^(j/N).
template <Floating T, int N>
Entry power_fraction(int j) {
  // For j from 0 to N - 1 the power lies in [1, 2), so the exponent is the same throughout and
  // only the fraction bits are kept. Entry 0 is therefore 0, and the reader has to supply the
  // exponent.
  return fraction_field(nearest<T>(power(j, N)));
}

// 2^(j/N) as a multiple of 2^-FractionBits, and the rest.
template <Floating T, int N, int FractionBits>
Entry split_power(int j) {
  // For float with 11 fraction bits and j = 32, 1.41421356 becomes 2896 / 2048 = 1.4140625 and
  // leaves about 0.000151 as lo. Even 2^(127/128), near 1.989, does not round up to 2, which a
  // fraction field alone could not show.
  const Real hi = round_to_multiple(power(j, N), -FractionBits);
  return {fraction_field(nearest<T>(hi)), nearest<T>(power(j, N) - hi)};
}

const Generator powers("exp/tables/powers.h", [](Header& header) {
  header.table("2^(j/512), for exp10.", "float float_powers_512", 512,
               [](int j) { return nearest<float>(power(j, 512)); });

  header.table("2^(j/1024), divided by the factor in the monic cubic of exp: nearly 6.",
               "double scaled_powers_1024", 1024, [](int j) {
                 // The divisor is a string so that it is read at the precision of Real; a double
                 // literal would be rounded first.
                 return nearest<double>(power(j, 1024) / Real("5.999999973728264661"));
               });
  // With r = z ln 2 / 64, the term r^2 / 2 is about z^2 / 17050.6, so moving that factor into the
  // table leaves z^2 with the coefficient 1.
  header.table(
      "2^(j/64), divided by the factor in the monic quadratic of the native exp: nearly 2 (64 / ln "
      "2)^2.",
      "double scaled_powers_64", 64,
      [](int j) { return nearest<double>(power(j, 64) / Real("17050.605942580063")); });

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
    const auto rounded = nearest<double>(power(j, 64));
    // The quotient is formed in Real; in double, its tiny distance from 1 would be lost to
    // rounding.
    return Entry{rounded, nearest<double>(power(j, 64) / rounded - 1)};
  });
});

const Generator hyperbolic("exp/tables/hyperbolic.h", [](Header& header) {
  header.text(R"(
struct SinhPoint {
  double sinh;          // sinh v
  double half_falling;  // e^-v / 2
};)");
  header.table("At v = j ln 2 / 128, for sinh.", "SinhPoint sinh_points_128", 128, [](int j) {
    // As v = j ln 2 / 128, e^-v is just 2^(-j/128). At j = 64 both members are about 0.35355.
    return Entry{nearest<double>(sinh(j * ln2() / 128)), nearest<double>(power(-j, 128) / 2)};
  });
  header.table("2^(j/256) / 2, up to and including j = 256, for cosh.", "double half_powers_256",
               257, [](int j) { return nearest<double>(power(j, 256) / 2); });

  header.text(R"(
// hi + lo
struct AbsolutePair {
  double hi;
  double lo;
};)");
  header.table("2^(j/64), for the callouts of sinh and cosh.", "AbsolutePair _drudSinhHATab", 64,
               [](int j) {
                 const auto hi = nearest<double>(power(j, 64));
                 return Entry{hi, nearest<double>(power(j, 64) - hi)};
               });
});

// ---- tanh
//
// On the first interval the lowest terms are fixed, so that tiny arguments come back unchanged.

constexpr int float_intervals = 134;
// One interval below 1/8, 7 binades of 8 up to 16, 2 more up to 20 and one beyond: 1 + 56 + 2 + 1
// = 60.
constexpr int double_intervals = 60;

// Only the minimax cubics keep the error below 1.03 ulp.
Polynomial tanh_cubic(int interval) {
  // A float has 23 fraction bits, so adding 2^19 to its bits moves it on by a sixteenth of its
  // binade. start(1) is 1/32, start(17) is 1/16 and start(133) is 10.
  const auto start = [](int i) { return Real(f32(bits(0x1p-5F) + (i - 1) * (1 << 19))); };
  if (interval == 0) {
    Polynomial p = remez([](const Real& x) { return tanh(x) / x; }, 0, start(1), 2);
    // A 0 in front multiplies the quadratic by x, which turns the fit of tanh x / x into a cubic
    // without a constant term.
    p.insert(p.begin(), 0);
    return p;
  }
  if (interval == float_intervals - 1) {
    return {1, 0, 0, 0};
  }
  return remez([](const Real& x) { return tanh(x); }, start(interval), start(interval + 1), 3);
}

struct Expansion {
  double centre;
  Polynomial polynomial;  // in x - centre
};

Expansion tanh_expansion(int interval) {
  const auto start = [](int i) { return f64(bits(0x1p-3) + (i - 1) * (uint64_t{1} << 49)); };
  if (interval == 0) {
    Polynomial p = chebyshev([](const Real& x) { return (tanh(x) - x) / (x * x); }, 0, start(1), 8);
    // The fitted quotient supplies the terms from x^2 up, behind a constant of 0 and a linear
    // coefficient of exactly 1, so degree 8 becomes 10.
    p.insert(p.begin(), {0, 1});
    return {0, p};
  }
  if (interval == double_intervals - 1) {
    return {0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  }
  const double low = start(interval);
  const double high = start(interval + 1);
  // From 18 to 20 the centre is off the middle. The fit then runs from about -0.53 to 1.47, which
  // works because both ends are passed relative to the centre.
  const double centre = high == 20 ? 18.53077373269925 : (low + high) / 2;
  const auto shifted = [=](const Real& z) { return tanh(centre + z); };
  return {centre, chebyshev(shifted, Real(low) - centre, Real(high) - centre, 10)};
}

const Generator tanh_intervals("exp/tables/tanh.h", [](Header& header) {
  header.include("frame/piecewise.h");
  header.text(R"(
struct TanhCubic {
  double polynomial[4];  // in |x|, leading coefficient first
};)");
  header.table("Below 1/32, then on each sixteenth of a binade, then from 10 on.",
               "TanhCubic __ocl_quib_stanh_data", float_intervals,
               [](int i) { return Entry{Entry(leading_first<double>(tanh_cubic(i)))}; });

  header.table("Below 1/8, then on each eighth of a binade, then from 20 on.",
               "PolynomialPiece<10> __ocl_quib_dtanh_data", double_intervals, [](int i) {
                 const auto [centre, polynomial] = tanh_expansion(i);
                 return Entry{centre, leading_first<double>(polynomial)};
               });
});

}  // namespace
}  // namespace quib::tables
