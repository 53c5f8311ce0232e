// The piecewise polynomials of tanh. On the first interval the lowest terms are fixed, so that tiny
// arguments come back unchanged.
#include "support/fit.h"
#include "support/header.h"

namespace quib::tables {
namespace {

constexpr int float_intervals = 134;
constexpr int double_intervals = 60;

// Only the minimax cubics keep the error below 1.03 ulp.
Polynomial tanh_cubic(int interval) {
  // Adding to the bits of a float divides each binade evenly: 1 << 19 is a sixteenth of the 23-bit
  // fraction. So start(1) is 1/32, start(17) is 1/16, and start(133) is 10, where the last
  // interval begins.
  const auto start = [](int i) { return Real(f32(bits(0x1p-5F) + (i - 1) * (1 << 19))); };
  if (interval == 0) {
    return with_low_terms({0}, remez([](const Real& x) { return tanh(x) / x; }, 0, start(1), 2));
  }
  if (interval == float_intervals - 1) {
    // From 10 on, 1 - tanh(x) is below 2 e^-20, about 4.1e-9. That is less than half the spacing
    // of floats just below 1, so the constant 1 is the rounded result.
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
    const auto rest = [](const Real& x) { return (tanh(x) - x) / (x * x); };
    // The fixed terms are 0 + x, and the interpolant of degree 8 is multiplied by x^2. That makes
    // degree 10, with as many coefficients as the other pieces have.
    return {0, with_low_terms({0, 1}, chebyshev(rest, 0, start(1), 8))};
  }
  if (interval == double_intervals - 1) {
    return {0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
  }
  const double low = start(interval);
  const double high = start(interval + 1);
  // The piece from 18 to 20 has a given centre instead of its midpoint 19, so its polynomial runs
  // from about -0.53 to 1.47. The fit and the table must use the same centre.
  const double centre = high == 20 ? 18.53077373269925 : (low + high) / 2;
  const auto shifted = about(centre, [](const Real& x) { return tanh(x); });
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
