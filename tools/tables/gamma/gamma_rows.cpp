// Γ on unit intervals, as a scale times eleven quadratics, for the tgamma of a double.
#include <algorithm>
#include <stdexcept>

#include "support/fit.h"
#include "support/header.h"

namespace quib::tables {
namespace {

constexpr int rows = 12;
constexpr int stride = 16;
constexpr int degree = 22;

// The scales are given, and the factors are fitted to them. The last row leaves its scale out.
constexpr long double scales[rows] = {
    0x8.10e496a1afec895p-33L,  0xd.97f0f87ec791954p+3L,   0xa.acd45931c3ff634p+82L,
    0xb.d6c0e2477ec12cbp+170L, 0xb.7fcae86e6e10d5ap+265L, 0xd.9f4b012edafef2fp+365L,
    0xa.090530d79e32d2ep+470L, 0xb.8a297a2dc0630dbp+578L, 0xe.ba1a43d34ee61eep+689L,
    0x8.0a0260dcb3ec9acp+804L, 0xc.3b693f344b0e6fep+920L, 0x8.000000000000000p-3L};
constexpr long double last_row_scale = 0xb.a5d5869211696ffp-1046L;

// The factors of the first row are given too.
const Entry first_row_factors = {{0xe.f0e85c9ae40abe2p-2L, 0xf.bbdd58608a0d172p-2L},
                                 {0xc.a2049ddb4096dd8p-2L, 0xf.dd0316d1e078301p-2L},
                                 {0x9.9a203b4dc2d1a8cp-2L, 0x8.630b760468c15e4p-1L},
                                 {0xb.f5d9d9c0c295570p-3L, 0x9.3ede20e47d9152ep-1L},
                                 {0xe.8dd037deb833babp-5L, 0xa.86f3a38c77d6b19p-1L},
                                 {-0xb.6ae39a2a36aa03ap-4L, 0xc.44fb47e90584083p-1L},
                                 {-0x8.04960dc2850277bp-2L, 0xe.863ee77e1c45981p-1L},
                                 {-0xd.9f3973841c09f80p-2L, 0x8.ac15be238b9d70ep+0L},
                                 {-0x9.c198a676f8a2239p-1L, 0xa.5d94b6592350ef4p+0L},
                                 {-0xc.98b7dae02be3226p-1L, 0xc.379db3e20a148b3p+0L},
                                 {-0xe.9caf31ac69301bap-1L, 0xd.aca49b73974f6c9p+0L}};

// The monic polynomial that interpolates f on [0, 1], with a quadratic for each conjugate pair of
// roots, from left to right.
Entry fit_quadratics(const Function& f) {
  Polynomial p = chebyshev([&](const Real& t) { return f(t) - pow(t, degree); }, 0, 1, degree - 1);
  p.emplace_back(1);

  std::vector<Complex> roots = roots_of(p);
  std::erase_if(roots, [](const Complex& root) { return root.imag() < 0x1p-80; });
  if (roots.size() != degree / 2) {
    throw std::runtime_error("a root is real");
  }
  std::ranges::sort(roots, [](const Complex& a, const Complex& b) { return a.real() < b.real(); });

  std::vector<Entry> quadratics;
  quadratics.reserve(roots.size());
  for (const Complex& root : roots) {
    quadratics.push_back({nearest<long double>(-2 * root.real()),
                          nearest<long double>(sqr(root.real()) + sqr(root.imag()))});
  }
  return quadratics;
}

Entry row(int m) {
  if (m == 0) {
    return {scales[0], first_row_factors};
  }
  const Real factor = m == rows - 1 ? Real(last_row_scale) : 1 / Real(scales[m]);
  return {scales[m],
          fit_quadratics([&](const Real& f) { return tgamma(stride * m + f) * factor; })};
}

const Generator gamma_rows("special/gamma/tables/gamma_rows.h", [](Header& header) {
  header.include("special/gamma/polynomials.h");
  header.text("namespace tgamma_double {");
  header.text("inline constexpr long double _tgamma_A176_inv = " + Entry(last_row_scale).literal +
              ";");
  header.table(
      "Γ(2 + f), Γ(16 + f), Γ(32 + f), ..., and last Γ(176 + f) * _tgamma_A176_inv, for "
      "0 <= f < 1, each to 2.1e-19.",
      "FactoredPolynomial<long double, 11> _tgamma_A_table", rows, row);
  header.text("}  // namespace tgamma_double");
});

}  // namespace
}  // namespace quib::tables
