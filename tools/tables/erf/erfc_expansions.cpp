// The expansions of erfc's callouts, and the powers of two that scale them.
#include "erfcx.h"
#include "support/fit.h"
#include "support/grids.h"
#include "support/split.h"

namespace quib::tables {
namespace {

constexpr int first_scaled_expansion = 6;
constexpr int paired_coefficients = 6;

// Some lie outside their intervals.
constexpr double origins[] = {0.125, 0.3125, 0.625, 1.25, 1.5, 1.5, 2.5, 3,  3,  5,
                              6,     6,      10,    12,   12,  12,  20,  24, 24, 24};

// The first is given. The others are fitted.
const Entry first_expansion = {
    0x1p-3,
    {0x1.b0e91030024c9p-17, 0x1.b4ded2406cb15p-16, -0x1.96e0791e1cc4bp-14, -0x1.7fa9a0f2d1f46p-13,
     0x1.75b71879ddbf7p-11, 0x1.22d310e76245cp-10, -0x1.279335236dccdp-8, -0x1.6f681c0bf4823p-8,
     0x1.89258e78941a7p-6, 0x1.734ea69c583cap-6},
    {{-0x1.aaba623e123f4p-4, -0x1.c98635cb92babp-58},
     {-0x1.196c9cd8dfdf1p-4, -0x1.513272cb4de57p-57},
     {0x1.6f552dbcc3336p-2, 0x1.54b622feaa61ep-59},
     {0x1.1c62fa1e869b6p-3, 0x1.ce68b858f185bp-58},
     {-0x1.1c62fa1e869b6p+0, -0x1.ce69095e80c85p-55},
     {0x1.b82879728f11dp-1, 0x1.45e92536ed695p-54}}};

Entry expansion(int e) {
  const auto start = [&](int row) { return (exp2(Real(row) / 4) - 1) - origins[e]; };
  const auto shifted = [&](const Real& t) {
    return e < first_scaled_expansion ? erfc(origins[e] + t) : erfcx(origins[e] + t);
  };
  const Polynomial p = chebyshev(shifted, start(e), start(e + 1), 15);

  // Where an origin is far off, a sum outgrows its coefficient. With some bits to spare in the
  // coefficient's high part, the rounding error of that sum is still found exactly.
  std::vector<Entry> low_order;
  for (int k = paired_coefficients - 1; k >= 0; --k) {
    low_order.push_back(split_rounded<double>(p[k], 48));
  }
  return {origins[e], leading_first<double>(Polynomial(p.begin() + paired_coefficients, p.end())),
          low_order};
}

const Generator erfc_expansions("special/erf/tables/erfc_expansions.h", [](Header& header) {
  header.include("special/erf/pairs.h");
  header.text(R"(
// A polynomial in |x| - origin, with its coefficients in descending order.
struct Expansion {
  double origin;
  double high_order[10];
  Pair low_order[6];
};)");
  header.text("inline constexpr int first_scaled_expansion = " +
              std::to_string(first_scaled_expansion) + ";");
  header.table(
      "Entry e is for 2^(e/4) <= 1 + x < 2^((e + 1)/4). It holds erfc x, or from "
      "first_scaled_expansion on erfc x * e^(x^2).",
      "Expansion _kezdErfcHATab", std::size(origins), given_or({{0, first_expansion}}, expansion));
  header.table("2^(j/64), with the high part cut off at 26 bits.", "Pair split_powers_64", 64,
               [](int j) { return split_truncated<double>(root_of_two(j, 64), 26); });
});

}  // namespace
}  // namespace quib::tables
