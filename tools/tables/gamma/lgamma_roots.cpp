// ln|Γ| around its negative roots, for the log-gamma of a double.
#include "special/gamma/negative_axis.h"
#include "support/fit.h"
#include "support/header.h"

namespace quib::tables {
namespace {

using namespace gamma;

constexpr int rows = 13;

// The left or the right roots of the unit intervals from (-3, -2) to (-15, -14).
struct Side {
  std::string name;
  std::string intervals_table;
  std::string polynomials_table;
  int extended_coefficients;  // of the lowest powers; the others are doubles
  // Each interval reaches less than a fifth of the way from its centre to the nearest pole, where
  // ln|Γ| is infinite and no polynomial could follow it.
  RootInterval intervals[rows];
  // Highest power first, unlike a Polynomial, which is indexed by power. Its length also sets that
  // of the other rows and of the array type: 17 on the left, 16 on the right.
  std::vector<Entry> first_polynomial;  // given; the others are fitted
};

// The left root of row i closes in on -(i + 3) from above, by about 1 / (i + 3)! in the later
// rows: row 12 is centred 7.64e-13 above -15. The half-widths shrink along with that distance,
// from 0.041 to 5e-14.
const Side left = {
    .name = "left",
    .intervals_table = "_LRIB",
    .polynomials_table = "_LRP",
    .extended_coefficients = 5,
    .intervals =
        {
            {-2.7886826467274126, -2.7476826467274127, -2.7066826467274128},
            {-3.9612942848585977, -3.955294284858598, -3.949294284858598},
            {-4.992794640560048, -4.991544640560048, -4.990294640560048},
            {-5.998807480080876, -5.998607480080875, -5.998407480080875},
            {-6.9998290078906376, -6.999801507890638, -6.999774007890638},
            {-7.999978197095821, -7.999975197095821, -7.99997219709582},
            {-8.999997644250977, -8.999997244250977, -8.999996844250978},
            {-9.99999975442663, -9.99999972442663, -9.999999694426629},
            {-10.99999997844789, -10.99999997494789, -10.99999997144789},
            {-11.999999998137325, -11.999999997912324, -11.999999997687324},
            {-12.99999999985941, -12.99999999983941, -12.99999999981941},
            {-13.99999999998928, -13.99999999998853, -13.99999999998778},
            {-14.999999999999286, -14.999999999999236, -14.999999999999186},
        },
    .first_polynomial = {0x1.eb7998dbe2b2cp+27, -0x1.053d8fac05df7p+26, 0x1.ffb167b85f77cp+23,
                         -0x1.166ae0accf87cp+22, 0x1.3197bf1adeaf9p+20, -0x1.50728b9b82072p+18,
                         0x1.75815106322c0p+16, -0x1.a2d23c59c348dp+14, 0x1.dba65e74f4526p+12,
                         -0x1.12239beef8f72p+11, 0x1.4373f7cc42043p+9, -0x1.85884581f8c61p+7,
                         0xf.a8256664f99e2aap+2L, -0xa.0c2d6186460ff9dp+1L, 0x9.933f9e132d2a5dbp+0L,
                         -0xf.5096d48258ca0adp-3L, 0xc.7dc2985d3b44557p-56L}};

// The right roots close in on -(i + 2) from below: row 12 is centred about 1.15e-11 under -14,
// which is close to 1 / 14!.
const Side right = {
    .name = "right",
    .intervals_table = "_RRIB",
    .polynomials_table = "_RRP",
    .extended_coefficients = 4,
    .intervals =
        {
            {-2.5070247382208004, -2.4570247382208006, -2.4070247382208008},
            {-3.16358088834998, -3.14358088834998, -3.12358088834998},
            {-4.044361839740537, -4.039361839740537, -4.034361839740537},
            {-5.009218168322594, -5.0082181683225935, -5.007218168322593},
            {-6.001585294453156, -6.001385294453155, -6.001185294453155},
            {-7.000225833407325, -7.000198333407325, -7.000170833407325},
            {-8.000028300270682, -8.000024800270682, -8.000021300270681},
            {-9.000003130714823, -9.000002755714823, -9.000002380714822},
            {-10.000000312573013, -10.000000275573013, -10.000000238573014},
            {-11.000000028552106, -11.000000025052106, -11.000000021552106},
            {-12.000000002362675, -12.000000002087676, -12.000000001812676},
            {-13.00000000018059, -13.00000000016059, -13.00000000014059},
            {-14.00000000001247, -14.00000000001147, -14.00000000001047},
        },
    .first_polynomial = {0x1.fcf8b90be7f6bp+12, 0x1.237623345efc3p+12, 0x1.c46632eb4b2d3p+10,
                         0x1.1a72afa2148f5p+10, 0x1.a92efb03b281ep+8, 0x1.28700c7819759p+8,
                         0x1.9297ac79a88dbp+6, 0x1.48eaa7be7fa6bp+6, 0x1.809f04ef4d0f2p+4,
                         0x1.8d32f682d9593p+4, 0x1.7339fe04b227fp+2, 0x1.1718d7ca09e02p+3,
                         0xb.4a5302c53c2f2d8p-3L, 0x9.b775d8017aae668p-1L, 0xc.1ff4b357a9b0383p-3L,
                         0x8.191db68ff4366a1p-57L}};

// Of degree 15, in the distance t from the centre. The constant term is exact and the rest is t
// times an interpolant, so the relative error stays small right up to the root.
Polynomial fit_around_root(const RootInterval& interval) {
  // As a Real, so that centre + t and the distances to the ends are not rounded to double. Doubles
  // just below 16 are 1.8e-15 apart, which is coarse beside a half-width of 5e-14.
  const Real centre = interval.centre;
  // The centre is a double and so only close to the root; this is the small value left there. In
  // row 0 of the left side the given constant is about 1.7e-16 and the slope about -1.91, which
  // puts the root some 9e-17 above the centre.
  const Real at_centre = lgamma(centre);
  const auto slope = [&](const Real& t) {
    // An interpolation node can fall on the centre, where the quotient is 0/0. Its limit there is
    // the derivative of ln|Γ|, which is digamma.
    return t == 0 ? digamma(centre) : (lgamma(centre + t) - at_centre) / t;
  };
  return with_low_terms({at_centre},
                        chebyshev(slope, interval.lower - centre, interval.upper - centre, 14));
}

Entry polynomial(const Side& side, int row) {
  if (row == 0) {
    return side.first_polynomial;
  }
  Polynomial p = fit_around_root(side.intervals[row]);
  // The fit has 16 coefficients. That is already the length on the right; on the left this adds a
  // zero for power 16, so that the row fills its 17 places.
  p.resize(side.first_polynomial.size());
  std::vector<Entry> coefficients;
  for (int power = static_cast<int>(p.size()) - 1; power >= 0; --power) {
    // Near the root t is small and the low powers decide the result, so they get the wider format.
    // Each branch makes its own Entry because a conditional between long double and double would
    // turn both into long double.
    coefficients.push_back(power < side.extended_coefficients
                               ? Entry(nearest<long double>(p[power]))
                               : Entry(nearest<double>(p[power])));
  }
  return coefficients;
}

void write_side(Header& header, const Side& side) {
  header.table("Row i surrounds the " + side.name + " root of ln|Γ| in (-(i + 3), -(i + 2)).",
               "RootInterval " + side.intervals_table, rows, [&](int i) -> Entry {
                 const auto [lower, centre, upper] = side.intervals[i];
                 return {lower, centre, upper};
               });
  header.table("ln|Γ| on those intervals, in the distance from the centre.",
               "Coefficients<" + std::to_string(side.first_polynomial.size()) + "> " +
                   side.polynomials_table,
               rows, [&](int i) { return polynomial(side, i); });
}

const Generator lgamma_roots("special/gamma/tables/lgamma_roots.h", [](Header& header) {
  header.include("special/gamma/negative_axis.h");
  header.text(R"(
namespace lgamma_double {

// The leading one comes first.
template <int N>
using Coefficients = Extended[N];
)");
  // Both sides have to be written between the texts that open and close the namespace, as their
  // types use the Coefficients alias declared there.
  write_side(header, left);
  write_side(header, right);
  header.text("}  // namespace lgamma_double");
});

}  // namespace
}  // namespace quib::tables
