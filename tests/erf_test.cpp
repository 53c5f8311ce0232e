/*
 * Checks erf and erfc in their accurate and native grades, the callouts behind them and the tables
 * they read. Value rows shared by both grades go through expect_in_both_grades; infinities, NaNs
 * and the far ends, where the grades part, have tests of their own. Callouts are also sampled
 * against an error bound over whole ranges. The table tests recompute constant terms, slopes and
 * whole erfcx rows with MPFR at far higher precision than the tables hold, so a wrong coefficient
 * shows without running the functions.
 */
#include <map>
#include <span>

#include "special/erf/callouts.h"
#include "special/erf/tables/erf_pieces.h"
#include "special/erf/tables/erfc_expansions.h"
#include "special/erf/tables/erfcx_pieces.h"
#include "support/describe.h"
#include "support/expect.h"

namespace quib::test {
namespace {

using namespace quib::erf;

// Only rows on which the accurate and the native grade agree exactly belong here, since both
// labels get the same expected values.
void expect_in_both_grades(const std::string& label, const std::vector<Case>& rows) {
  expect_values(label, rows);
  expect_values(label + "_native", rows);
}

// ---- erf

TEST(erf, ErfValues) {
  // For small x erf x is about 1.128 x, so 2^-149 rounds back to itself.
  expect_in_both_grades("erff", {{0, 0},
                                 {-0.0, -0.0},
                                 {-0x1p-149, -0x1p-149},
                                 {0x1p-62, 2.44678242e-19F},
                                 {0.0312499981F, 0.0352503732F},
                                 {0.03125, 0.0352503732F},
                                 {0.5, 0.520499885F},
                                 {0.75, 0.711155653F},
                                 {-1, -0.842700779F},
                                 {2, 0.995322287F},
                                 {3.99999976F, 1},
                                 {-4, -1},
                                 {3.40282347e38F, 1}});
  // At 6 the result is exactly 1; just below, it is 1 - 2^-53, the largest double under 1.
  expect_in_both_grades("erf", {{0, 0},
                                {-0.0, -0.0},
                                {0x1p-1074, 0x1p-1074},
                                {0x1p-512, 8.415836302186225e-155},
                                {5.9216, 1 - 0x1p-53},
                                {5.999999999999999, 1 - 0x1p-53},
                                {6, 1},
                                {-1.7976931348623157e308, -1}});
}

TEST(erf, ErfSpecialLanes) {
  // The signalling NaN comes back quiet with its sign and payload kept: 0xff800123 becomes
  // 0xffc00123.
  expect_values("erff", {{2.16840422e-19F, 2.44678216e-19F},
                         {f32(0x1e3ce508), f32(0x1e552511)},
                         {-inf, -1},
                         {f32(0xff800123), f32(0xffc00123)}});
  // 2^-1034 is 2^40 units of the smallest subnormal, and 2 / sqrt(pi), 0x1.20dd750429b6dp0, times
  // that rounds to 0x120dd75042a units. The next two arguments are neighbours whose results part
  // at 2^-1022, the first normal double.
  expect_values("erf", {{0x1p-1034, f64(0x00000120dd75042a)},
                        {f64(0x000e2dfc48da77b4), f64(0x000fffffffffffff)},
                        {f64(0x000e2dfc48da77b5), 0x1p-1022},
                        {-2.225073858507201e-308, -2.510726987188354e-308},
                        {inf, 1},
                        {f64(0x7ff0000000000123), f64(0x7ff8000000000123)}});
  expect_callout(__ocl_quib_serf_cout_rare, {{0x1p-149, 0x1p-149, cout_ok}, {inf, 1, cout_ok}});
  expect_callout(__ocl_quib_derf_cout_rare,
                 {{0x1p-257, f64(0x2fe20dd750429b6d), cout_ok}, {-inf, -1, cout_ok}});
  // The range straddles 2^-1022, so the bound is held for subnormal results as well as normal
  // ones.
  expect_callout_within(__ocl_quib_derf_cout_rare, "erf", ulps(0.501),
                        {either_sign(logarithmic(0x1p-1045, 0x1p-1010))});
}

TEST(erf, NativeErfOfInfinitiesAndNans) {
  // Where erff gives 1 or -1 for an infinity, the native grade gives a NaN. The NaN argument here
  // loses the low twelve bits of its payload, 0x345.
  expect_values("erff_native", {{inf, f32(0xffc00000)}, {f32(0x7f812345), f32(0x7fc12000)}});
  expect_values("erf_native", {{inf, f64(0xfff8000000000000)},
                               {f64(0xfff0000000012345), f64(0xfff8000000012345)}});
}

// ---- erfc

TEST(erf, ErfcValues) {
  // Neighbouring floats mark the ends: 0x4120ddfb still gives 2^-149 and 0x4120ddfc gives 0, while
  // 0xc07547ca gives the last float below 2 and 0xc07547cb gives 2.
  expect_in_both_grades("erfcf", {{-0.0, 1},
                                  {0x1p-149, 1},
                                  {0.249999985F, 0.723673642F},
                                  {0.25, 0.723673582F},
                                  {0.75, 0.288844377F},
                                  {1, f32(0x3e21130b)},
                                  {-1, f32(0x3febdd9f)},
                                  {4, 1.54172586e-08F},
                                  {9.25, 4.20203727e-39F},
                                  {f32(0x4120ddf7), 0x1p-149},
                                  {f32(0x4120ddfb), 0x1p-149},
                                  {f32(0x4120ddfc), 0},
                                  {f32(0x41e480bc), 0},
                                  {f32(0xc07547ca), f32(0x3fffffff)},
                                  {f32(0xc07547cb), 2},
                                  {f32(0xc1e480bc), 2}});
  expect_in_both_grades("erfc", {{0, 1},
                                 {-0x1p-1074, 1},
                                 {0.75, 0.2888443663464849},
                                 {1, 0.1572992070502851},
                                 {-1, 1.842700792949715},
                                 {5, f64(0x3d7b0c1a759f7739)},
                                 {27, f64(0x19e0f)},
                                 {27.2, 0x1p-1073},
                                 {f64(0x403b39dc41e48bfc), 0x1p-1074},
                                 {f64(0x403b39dc41e48bfd), 0},
                                 {28.5628, 0},
                                 {f64(0xc017744f8f74e94a), f64(0x3fffffffffffffff)},
                                 {f64(0xc017744f8f74e94b), 2}});
}

TEST(erf, NativeErfcOutsideItsRange) {
  // 0x41e480bc is the largest argument that ErfcValues checks in both grades. One float further
  // the native result is inf, and an infinite argument gives a NaN.
  expect_values("erfcf_native", {{f32(0x41e480bd), inf},
                                 {32, inf},
                                 {inf, f32(0xffc00000)},
                                 {f32(0xff800001), f32(0x7fc00001)}});
  expect_values("erfc_native", {{-inf, f64(0xfff8000000000000)},
                                {f64(0xfff8000000000000), f64(0x7ff8000000000000)},
                                {f64(0x7ff0000000000001), f64(0x7ff8000000000001)}});
}

TEST(erf, ErfcCalloutValues) {
  // The smallest subnormal result is still cout_ok. cout_underflow comes with the first argument
  // whose result is 0, but not with inf, whose 0 is exact.
  expect_callout(__ocl_quib_serfc_cout_rare, {{f32(0xffa00000), f32(0xffe00000), cout_ok},
                                              {inf, 0, cout_ok},
                                              {-inf, 2, cout_ok},
                                              {0x1p-149, 1, cout_ok},
                                              {2, f32(0x3b9947af), cout_ok},
                                              {-1, f32(0x3febdd9f), cout_ok},
                                              {-3.83203125, f32(0x3fffffff), cout_ok},
                                              {f32(0xc07547cb), 2, cout_ok},
                                              {f32(0x4120ddfb), 0x1p-149, cout_ok},
                                              {f32(0x4120ddfc), 0, cout_underflow}});
  expect_callout(__ocl_quib_derfc_cout_rare,
                 {{f64(0xfff4000000000000), f64(0xfffc000000000000), cout_ok},
                  {inf, 0, cout_ok},
                  {-0.0, 1, cout_ok},
                  {1, f64(0x3fc4226162fbddd5), cout_ok},
                  {10, f64(0x36a7d8a7f2a8a2d0), cout_ok},
                  {-5, f64(0x3fffffffffffe4f4), cout_ok},
                  {-5.8635847487551676, 2, cout_ok},
                  {26.54325845425098, f64(0x000fffffffffffe0), cout_ok},
                  {27, f64(0x19e0f), cout_ok},
                  {27.226017111108362, 0x1p-1074, cout_ok},
                  {27.226017111108366, 0, cout_underflow}});
  expect_flags("erfc", {{30, FE_UNDERFLOW}});
}

TEST(erf, ErfcCalloutsAreAccurateEverywhere) {
  // The range runs past both ends, since the result reaches 2 near -3.83 and 0 near 10.05.
  expect_callout_within(__ocl_quib_serfc_cout_rare, "erfcf", ulps(0.501), {uniform(-4, 10.1)});
  // From about 26.54 on the results are subnormal. A single range from -6 would leave that short
  // stretch few samples.
  for (const Sampler& x : {uniform(-6, 6), uniform(6, 26.5), uniform(26.5, 27.3)}) {
    expect_callout_within(__ocl_quib_derfc_cout_rare, "erfc", ulps(0.51), {x});
  }
}

// ---- Tables

TEST(erf, SampleEntries) {
  EXPECT_EQ(bits(float_erf_pieces[81].c1_lo), 0x3853814a);
  EXPECT_EQ(bits(float_erf_pieces[65].centre), 0x3f040000);
  EXPECT_EQ(erf_pieces[43].origin, 5.25);
  EXPECT_EQ(erf_pieces[44].origin, 5.710793597897254);
  EXPECT_EQ(bits(erfcx_pieces[13].polynomial[0]), 0x3e844a028942f41a);
  EXPECT_EQ(erfcx_pieces[26].origin, 20);
  EXPECT_EQ(bits(split_powers_64[1].hi), 0x3ff02c9a38000000);
  EXPECT_EQ(bits(split_powers_64[1].lo), 0x3e59de0183b9bdf3);
  EXPECT_EQ(bits(float_erf_pieces[112].c0_lo), 0xb2dcc12a);
  EXPECT_EQ(bits(erf_pieces[1].polynomial[10]), 0x3fc311fc15f56d14);
  EXPECT_EQ(bits(erfcx_pieces[27].polynomial[12]), 0x3f980d1e88d3c620);
  EXPECT_EQ(_kezdErfcHATab[0].origin, 0.125);
  EXPECT_EQ(bits(_kezdErfcHATab[0].low_order[5].hi), 0x3feb82879728f11d);
  EXPECT_EQ(bits(_kezdErfcHATab[0].high_order[0]), 0x3eeb0e91030024c9);
}

// erfcx x = erfc x * e^(x^2), to the precision of `result`.
void set_erfcx(Mpfr& result, double x) {
  // At x = 27, say, e^(x^2) is e^729, past the largest double, and erfc x is a subnormal with few
  // bits left. MPFR's wide exponent range lets both factors keep their full precision.
  Mpfr growth(x, static_cast<int>(mpfr_get_prec(result)));
  mpfr_sqr(growth, growth, MPFR_RNDN);
  mpfr_exp(growth, growth, MPFR_RNDN);
  mpfr_erfc(result, Mpfr(x), MPFR_RNDN);
  mpfr_mul(result, result, growth, MPFR_RNDN);
}

// Each row of erfcx, its coefficients taken exactly, against erfc x * e^(x^2) on a dense grid of
// its interval: the largest relative error, in units of 2^-53. Rounding d0 leaves an error at t = 0
// that no other term can make up for, and the first 64th of the interval may come down from it.
// On rows 21 and 25 degree 12 reaches no lower, whatever the precision of the coefficients.
TEST(erf, ErfcxRowsFollowErfcx) {
  constexpr int steps = 3000;
  const std::map<int, double> bounds = {{21, 0.51}, {25, 0.8}};
  const auto relative_error = [](double x, const double(&leading_first)[13], double t) {
    Mpfr sum(0, 256);
    // Horner's scheme from the highest power down, in 256 bits, so that the evaluation adds next
    // to nothing to the error of the coefficients.
    for (const double c : leading_first) {
      mpfr_mul_d(sum, sum, t, MPFR_RNDN);
      mpfr_add_d(sum, sum, c, MPFR_RNDN);
    }
    Mpfr erfcx(0, 128);
    set_erfcx(erfcx, x);
    mpfr_div(sum, sum, erfcx, MPFR_RNDN);
    mpfr_sub_ui(sum, sum, 1, MPFR_RNDN);
    mpfr_mul_2si(sum, sum, 53, MPFR_RNDN);
    return std::fabs(static_cast<double>(sum.value()));
  };
  for (std::size_t row = 0; row < std::size(erfcx_pieces); ++row) {
    const auto& piece = erfcx_pieces[row];
    // The last row has no successor to end it, so erfcx_end does.
    const double end = row + 1 < std::size(erfcx_pieces) ? erfcx_pieces[row + 1].origin : erfcx_end;
    const double bound = bounds.contains(row) ? bounds.at(row) : 0.2;
    // At t = 0 only polynomial[12] is left, so this is its rounding error alone. For a double that
    // can reach 1 in units of 2^-53, well above the usual bound of 0.2.
    const double at_start = relative_error(piece.origin, piece.polynomial, 0);
    for (int i = 1; i < steps; ++i) {
      const double x = piece.origin + (end - piece.origin) * i / steps;
      // Taken back from the rounded x, not from i, so that the polynomial and erfcx are compared
      // at the same point.
      const double t = x - piece.origin;
      const bool near_start = i < steps / 64;
      // ASSERT leaves the test at the first point that fails; EXPECT could print thousands of
      // messages for one bad coefficient.
      ASSERT_LE(relative_error(x, piece.polynomial, t),
                near_start ? std::max(bound, at_start) : bound)
          << "row " << row << " at " << x;
    }
  }
}

// The constant terms are not fitted, and the leading part of a float slope must multiply exactly.
TEST(erf, LeadingCoefficients) {
  // mpfr_erf rounds correctly to the precision of y, so 24 or 53 bits give the nearest float or
  // double in a single rounding.
  const auto rounded_erf = [](double x, int precision) {
    Mpfr y(0, precision);
    mpfr_erf(y, Mpfr(x), MPFR_RNDN);
    return y.value();
  };
  for (const Quartic& piece : std::span(float_erf_pieces).first(113)) {
    EXPECT_EQ(piece.c0_hi, rounded_erf(piece.centre, 24));
    // With its twelve low bits clear c1_hi has at most 12 significant bits, so its product with a
    // factor of up to 12 bits fits a float's 24.
    EXPECT_EQ(bits(piece.c1_hi) & 0xfff, 0);
  }
  for (const auto& piece : std::span(erf_pieces).first(44)) {
    EXPECT_EQ(piece.polynomial[10], rounded_erf(piece.origin, 53));
  }

  // Up to 2 the slope is the derivative 2 / sqrt(pi) * e^(-x^2) itself, and erfcx starts at its
  // value rounded.
  const auto rounded = [](Mpfr& x) { return mpfr_get_d(x, MPFR_RNDN); };
  Mpfr root_pi(0, 192);
  mpfr_const_pi(root_pi, MPFR_RNDN);
  mpfr_sqrt(root_pi, root_pi, MPFR_RNDN);
  // polynomial[9] multiplies t, as polynomial[10] is the constant term. The slope is worked out in
  // 192 bits and rounded to double once, at the comparison.
  for (const auto& piece : std::span(erf_pieces).first(33)) {
    Mpfr slope(piece.origin, 192);
    mpfr_sqr(slope, slope, MPFR_RNDN);
    mpfr_neg(slope, slope, MPFR_RNDN);
    mpfr_exp(slope, slope, MPFR_RNDN);
    mpfr_div(slope, slope, root_pi, MPFR_RNDN);
    mpfr_mul_2si(slope, slope, 1, MPFR_RNDN);
    EXPECT_EQ(piece.polynomial[9], rounded(slope)) << piece.origin;
  }
  for (const auto& piece : erfcx_pieces) {
    Mpfr erfcx(0, 192);
    set_erfcx(erfcx, piece.origin);
    EXPECT_EQ(piece.polynomial[12], rounded(erfcx)) << piece.origin;
  }
}

}  // namespace
}  // namespace quib::test
