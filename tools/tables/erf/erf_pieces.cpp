// The piecewise polynomials of erf, in both precisions.
#include <map>

#include "special/erf/pieces.h"
#include "support/fit.h"
#include "support/header.h"

namespace quib::tables {
namespace {

using quib::erf::erf_intervals;
using quib::erf::float_erf_intervals;

// These rows are given. The others are fitted.
const std::map<int, Entry> given_quartics = {
    {0,
     {0.0F, 0x1.ce3b3p-8F, -0x1.814b6ap-2F, 0x1.cf896ep-21F, -0x1.457fcp-15F, 0x1.20ep+0F, 0.0F,
      0.0F}},
    {1,
     {0x1.08p-5F, 0x1.2a35fcp-6F, -0x1.7ff884p-2F, -0x1.299538p-5F, -0x1.e9b5p-13F, 0x1.20ap+0F,
      0x1.67991p-31F, 0x1.29c9fcp-5F}},
    {81,
     {0x1.08p+0F, 0x1.df23fcp-5F, 0x1.2b8b5ep-3F, -0x1.9b64a2p-2F, 0x1.a70294p-15F, 0x1.8eep-2F,
      -0x1.8f218p-28F, 0x1.b5e63p-1F}},
    {112,
     {0x1.f8p+1F, -0x1.04015p-18F, 0x1.1b88e2p-19F, -0x1.b8cdcep-21F, 0x1.2240fcp-36F, 0x1.bfcp-23F,
      -0x1.b98254p-26F, 0x1p+0F}},
    {113, {0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0x1p+0F}}};

// Row 44 has its centre near 5.7108, the middle of 5.5 and 5.9216, where its fit stops, so piece
// would not reproduce it. Row 45 is the constant 1: as its other coefficients are 0, its centre
// does not matter.
const std::map<int, Entry> given_pieces = {
    {0,
     {0.0,
      {-0x1.0af1f9c582f3dp-11, 0x1.5eca138d6d06fp-8, -0x1.2b16af0a3904cp-16, -0x1.b826ba710b835p-6,
       -0x1.38b24c46c7763p-24, 0x1.ce2f223001affp-4, -0x1.127b360367005p-35, -0x1.812746b036d44p-2,
       0.0, 0x1.20dd750429b6dp+0, 0.0}}},
    {1,
     {0x1.1p-3,
      {-0x1.32a26d86df1cfp-10, 0x1.21bb4f0ed7fa3p-8, 0x1.83fc6728c6713p-8, -0x1.833ea26c21ea1p-6,
       -0x1.88a5c3fc74ec8p-6, 0x1.a6405ef5da631p-4, 0x1.2a01b7f8dcf39p-4, -0x1.6d11b7f1e51b6p-2,
       -0x1.2d8d84aaea247p-3, 0x1.1bd07cdd189acp+0, 0x1.311fc15f56d14p-3}}},
    {44,
     {0x1.6d7da46e4b314p+2,
      {-0x1.2347a6f145237p-38, 0x1.2a45d987f8cdap-38, -0x1.de254863bce4p-39, 0x1.73e0086a23529p-39,
       -0x1.f431c24c711a4p-40, 0x1.18dc7c8d0948fp-40, -0x1.020f7015669d4p-41, 0x1.751f7d26f058ep-43,
       -0x1.8e21366623d4p-45, 0x1.16dc7d9a4732dp-47, 0x1.ffffffffffff9p-1}}},
    {45, {0.0, {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0x1p+0}}}};

// The polynomial in x - centre that meets erf at the Chebyshev nodes. An even degree puts one of
// them at the centre, so the constant term is erf there.
Polynomial interpolate(const Real& start, const Real& centre, int degree) {
  // The qualification is needed, as a plain erf would find the namespace quib::erf from here.
  const auto shifted = about(centre, [](const Real& x) { return mpfr::erf(x); });
  // The upper end is the lower one mirrored, so the fit covers the interval exactly only if centre
  // is its middle.
  return chebyshev(shifted, start - centre, centre - start, degree);
}

// Splits the constant and linear coefficients into high and low parts. The list is written in
// reverse, so a row begins with the centre and ends with the high part of the constant.
Entry quartic(int i) {
  const float start = float_erf_intervals.start(i);
  // Computed in float, so that the table holds the very centre that the fit was made about.
  const float centre = (start + float_erf_intervals.start(i + 1)) / 2;
  const Polynomial p = interpolate(start, centre, 4);
  const Real c0_hi = round_to_bits(p[0], 24);
  // With 12 bits, the high part can be multiplied by a float of up to 12 significant bits without
  // rounding. What it leaves goes into the low part.
  const Real c1_hi = round_to_bits(p[1], 12);
  return leading_first<float>({c0_hi, p[0] - c0_hi, c1_hi, p[1] - c1_hi, p[2], p[3], p[4], centre});
}

Entry piece(int i) {
  const double start = erf_intervals.start(i);
  const double centre = (start + erf_intervals.start(i + 1)) / 2;
  Polynomial p = interpolate(start, centre, 10);
  if (centre < 2) {  // the fit is so close here that the linear term can be the derivative itself
    // The other coefficients stay as interpolated. The square is taken in Real, since a double
    // would round it before exp. A centre of 1 would give 1.12838 * 0.36788, about 0.41511.
    p[1] = 2 / sqrt(pi()) * exp(-sqr(Real(centre)));
  }
  return {centre, leading_first<double>(p)};
}

const Generator pieces("special/erf/tables/erf_pieces.h", [](Header& header) {
  header.include("special/erf/pieces.h");
  header.table("erf on float_erf_intervals.", "Quartic float_erf_pieces",
               float_erf_intervals.count(), given_or(given_quartics, quartic));
  header.table(
      "erf on erf_intervals. The last piece but one is fitted up to 5.9216 only, where erf begins "
      "to round to 1.",
      "PolynomialPiece<10> erf_pieces", erf_intervals.count(), given_or(given_pieces, piece));
});

}  // namespace
}  // namespace quib::tables
