// The catalogue holds every pair of special operands to MPFR. Here are the last bits, the statuses
// and the flags.
#include "frame/tables/reciprocal_logarithms.h"
#include "pow/callouts.h"
#include "pow/tables/coarse_power.h"
#include "pow/tables/double_power.h"
#include "pow/tables/float_power.h"
#include "pow/tables/log2_stages.h"
#include "pow/tables/powers_of_two.h"
#include "support/expect.h"

namespace quib::test {
namespace {

using namespace quib::pow;

// Compares entries for exact equality, by bit pattern or by a literal that names a single value,
// so a table regenerated with another rounding fails here before the functions drift.
TEST(pow, TablesHaveTheirKnownEntries) {
  EXPECT_EQ(bits(pow_log_table[1].lo), 0x35acb127U);
  EXPECT_EQ(bits(pow_log_table[63].hi), 0x3f2f7400U);
  EXPECT_EQ(bits(pow_log_table[63].lo), 0x35aa8906U);
  EXPECT_EQ(bits(pow_log2_table[1].lo), 0x3e0ee8a22f7c5987U);
  // The stored reciprocal carries a factor of 1/ln 2: 1.442695 / (1 + 511/1024) = 0.962423. Its
  // low 30 bits are zero, so it is a shortened value.
  EXPECT_EQ(bits(pow_log2_table[511].reciprocal), 0x3feecc2bc0000000U);
  EXPECT_EQ(bits(pow_log2_table[512].hi), 0xbfda8ff900000000U);
  EXPECT_EQ(bits(pow_log2_table[1023].lo), 0xbdf30d6f34ebfa1cU);
  EXPECT_EQ(bits(pow_exp2_double_table[64].lo), 0xbc9bdd3413b26455U);
  EXPECT_EQ(pow_exp2_double_table[1].lo, 9.499186535455032e-17);
  EXPECT_EQ(pow_exp2_float_table[1].lo, -8.202623e-08F);
  // Entries 212 and 213 straddle the square root of 2, where the sign flips. -ln(1 + 212/512) =
  // -0.34647, but 1 + 213/512 = 1.41602 is halved first, which gives -ln(0.70801) = 0.34530.
  EXPECT_EQ(bits(reciprocal_ln_table[212]), 0xbfd62c82f2b9c795U);
  EXPECT_EQ(bits(reciprocal_ln_table[213]), 0x3fd61965cdb02c1fU);
  // Both coarse entries fit 2^(i/2048): 2^(1242/2048) is about 1.52250 and 2^(2047/2048) about
  // 1.99932.
  EXPECT_EQ(bits(coarse_exp2_table[1242]), 0x3ff85c2c5c967fb5U);
  EXPECT_EQ(bits(coarse_exp2_table[2047]), 0x3ffffd3a52872e44U);
  EXPECT_EQ(pow_float_first_stage[4].lo, -5.2549854e-06F);
  EXPECT_EQ(pow_float_second_stage[3].reciprocal, 1.078125F);
  // The quotient is exact, since 512 is a power of two and 754 fits a float.
  EXPECT_EQ(pow_float_third_stage[5].reciprocal, 754.0F / 512);
  EXPECT_EQ(pow_double_first_stage[1].lo, 1.0160440490303414e-13);
  EXPECT_EQ(pow_double_first_stage[16].hi, -0.4150154853314234);
  EXPECT_EQ(bits(pow_double_second_stage[15].reciprocal), 0x3ff0454000000000U);
  EXPECT_EQ(bits(pow_double_third_stage[61].reciprocal), 0x3ff71b5380000000U);
}

// ---- The general grade

TEST(pow, FloatPowAndPowr) {
  for (const char* label : {"powf", "powrf"}) {
    // The rows suit both functions because each base is positive and no row has base 1 with an
    // infinite or NaN exponent. The rows around 1 are adjacent floats on either side of 1 - 2^-7
    // and 1 + 2^-6. A square root halves the step, so the lower pair shares one result and the
    // upper pair differs by one unit.
    expect_values(label, {{2, 3, 8},
                          {7, -0.0, 1},
                          {1, f32(0x797ff001), 1},
                          {3, 0.5, f32(0x3fddb3d6)},
                          {2, 0.5, f32(0x3fb504f1)},
                          {10, 20, f32(0x60ad78ed)},
                          {10, -10, f32(0x2edbe6fe)},
                          {0.1F, 25, f32(0x15f7968e)},
                          {0.75, 0.75, f32(0x3f4e5143)},
                          // The ends of the fast path.
                          {2, 93.515625, f32(0x6e36fd8f)},
                          {2, -93.515625, f32(0x10b311c0)},
                          {f32(0x7f7ffffe), 0.5, f32(0x5f7fffff)},
                          {0x1p-126, 0.5, 0x1p-63},
                          // The ends of the interval around 1.
                          {f32(0x3f7e0000), 0.5, f32(0x3f7eff80)},
                          {f32(0x3f7e0001), 0.5, f32(0x3f7eff80)},
                          {f32(0x3f81ffff), 0.5, f32(0x3f80ff01)},
                          {f32(0x3f820000), 0.5, f32(0x3f80ff02)}});
  }
}

TEST(pow, FloatPown) {
  const float above_one = f32(0x3f800001);
  // Most of these results are one unit high, as in 2^1 = 0x40000001, and that last bit is pinned
  // too. At exponents 126 and -126 the powers of two become exact, so the rows at 125 and 126 mark
  // where the behaviour changes. Near n = 2^24 the result is about e^2, and each extra 1 in n adds
  // about 1.85 units. Hence the steps of 2 and 5 units for n + 1 and n + 3, which an exponent
  // rounded to float would miss. -2 to the odd 16777217 must stay negative.
  expect_values("pownf", {{2, 1, f32(0x40000001)},
                          {2, 3, f32(0x41000001)},
                          {-2, 3, f32(0xc1000001)},
                          {-0.5, -3, f32(0xc1000001)},
                          {-2, 2, f32(0x40800001)},
                          {3, -1, f32(0x3eaaaaac)},
                          {10, 7, 1e7},
                          {-1, INT32_MAX, -above_one},
                          {2, 125, f32(0x7e000001)},
                          {2, -125, f32(0x01000001)},
                          {2, 126, 0x1p126},
                          {2, -126, 0x1p-126},
                          // Exponents that a float cannot hold.
                          {above_one, 16777216, f32(0x40ec7325)},
                          {above_one, 16777217, f32(0x40ec7327)},
                          {above_one, 16777219, f32(0x40ec732a)},
                          {-2, 16777217, -inf}});
}

TEST(pow, PownOfZeroIsExactlyOne) {
  // The result must be 1 to the last bit, although pownf is a unit off for 2^1. Subnormal,
  // infinite and NaN bases count as well.
  for (const char* label : {"pownf", "pown"}) {
    expect_values(label, {{1, 0, 1},
                          {-3, 0, 1},
                          {1e-30F, 0, 1},
                          {0x1p-149, 0, 1},
                          {-0x1.fffffep127, 0, 1},
                          {-0.0, 0, 1},
                          {-inf, 0, 1},
                          {quiet_nan, 0, 1}});
  }
}

// pow takes 1^y as 1 for every y, powr only for finite y.
TEST(pow, OneToANan) {
  for (const char* label : {"powf", "pow"}) {
    expect_values(label, {{1, quiet_nan, 1}, {1, inf, 1}});
  }
  // powr follows exp(y * ln x): ln 1 is 0, and 0 times infinity is NaN.
  for (const char* label : {"powrf", "powr"}) {
    expect_values(label, {{1, quiet_nan, quiet_nan}, {1, -inf, quiet_nan}});
  }
}

TEST(pow, FloatRootn) {
  // The last bits need not be the nearest: the cube root of 1e30 is pinned 7 units above the float
  // for 1e10. With n = 1 the operand comes back unchanged. 1 / (1.5 * 2^127) is 2796202.67 units
  // of 2^-149, so it rounds to the subnormal 0x002aaaab, while 1 / 2^-149 exceeds the largest
  // float.
  expect_values("rootnf", {{-27, 3, -3},
                           {0.25, -2, 2},
                           {-1, INT32_MAX, -1},
                           {1.1F, 1, 1.1F},
                           {1e30F, 3, f32(0x50150300)},
                           {0x1p-126, -1, 0x1p126},
                           {0x1.8p127, -1, f32(0x002aaaab)},
                           {0x1p-149, -1, inf}});
}

TEST(pow, Double) {
  for (const char* label : {"pow", "powr"}) {
    expect_values(label, {{10, 2, 100},
                          {3, 3, 27},
                          {1, 0x1p1017, 1},
                          {2, 0.5, f64(0x3ff6a09e667f3bcd)},
                          {0.75, 0.75, f64(0x3fe9ca285c7abac0)},
                          {2, 1021.99, f64(0x7fcfc769e9b9c396)},
                          {2, -1021.9995, f64(0x0010016b78c34f8f)},
                          {2, -1022, 0x1p-1022}});
  }
  // INT32_MIN is even, so -1 gives 1, and its magnitude does not fit an int32.
  expect_values("pown", {{-8, 3, -512},
                         {-2, 1021, -0x1p1021},
                         {-1, INT32_MIN, 1},
                         {1e300, -1, f64(0x01a56e1fc2f8f358)},
                         {1e308, 1, 1e308}});
  // 1e300 with n = -1 ends in 359 here but in 358 for pown above. The two functions reach the same
  // quotient by different roundings, so their rows cannot be shared.
  expect_values("rootn", {{-8, 3, -2},
                          {27, -3, 1.0 / 3},
                          {1e300, -1, f64(0x01a56e1fc2f8f359)},
                          {1e308, 1, 1e308},
                          {0x1p-1074, -1, inf}});
}

// ---- The callouts

TEST(pow, StatusesOfTheCallouts) {
  for (const Callout& pow :
       {Callout(__ocl_quib_spow_cout_rare), Callout(__ocl_quib_dpow_cout_rare)}) {
    // One list serves both precisions, so each row must hold in float and in double. 2^1025 is
    // past both maxima and 2^-10000 is below both smallest subnormals. Overflow and underflow
    // still report cout_ok; the pole at zero and a negative finite base with a fractional exponent
    // report cout_domain.
    expect_callout(pow, {{-0.0, -3, -inf, cout_domain},
                         {0, -inf, inf, cout_domain},
                         {-1, 0.5, quiet_nan, cout_domain},
                         {-inf, -0.5, 0, cout_ok},
                         {-2, 3, -8, cout_ok},
                         {-2, 1025, -inf, cout_ok},
                         {0x1p-100, 100, 0, cout_ok},
                         {3, 1e-30F, 1, cout_ok},
                         {3, 0x1p-149, 1, cout_ok}});
  }
  for (const Callout& powr :
       {Callout(__ocl_quib_spowr_cout_rare), Callout(__ocl_quib_dpowr_cout_rare)}) {
    // Unlike pow, a zero base of either sign counts as +0 for the result, so -0 to the -3 is +inf
    // with cout_ok. The status can still depend on that sign: with a NaN exponent, -0 reports
    // cout_domain and +0 reports cout_ok.
    expect_callout(powr, {{-0.0, -3, inf, cout_ok},
                          {-0.0, quiet_nan, quiet_nan, cout_domain},
                          {0, quiet_nan, quiet_nan, cout_ok},
                          {0, 0, quiet_nan, cout_ok},
                          {1, inf, quiet_nan, cout_ok},
                          {-inf, 0, quiet_nan, cout_domain}});
  }
  for (const Callout& pown :
       {Callout(__ocl_quib_spown_cout_rare), Callout(__ocl_quib_dpown_cout_rare)}) {
    // 16777217 is odd, but as a float it would round to the even 16777216 and lose the minus sign.
    expect_callout(pown, {{-0.0, -3, -inf, cout_domain},
                          {-1, 16777217, -1, cout_ok},
                          {-1, INT32_MIN, 1, cout_ok},
                          {1, INT32_MAX, 1, cout_ok}});
  }
  // The parity is that of n, not of its rounded value 2^31.
  const float below_one = 1 - 0x1p-24F;
  // Single precision only: (1 - 2^-24)^(2^31) is about e^-128, or 2.6e-56, which is zero in float
  // but an ordinary double. The negative exponent gives about e^128, beyond the largest float.
  expect_callout(__ocl_quib_spown_cout_rare, {{below_one, INT32_MAX, 0, cout_ok},
                                              {-below_one, INT32_MAX, -0.0, cout_ok},
                                              {-below_one, -INT32_MAX, -inf, cout_ok}});
  for (const Callout& rootn :
       {Callout(__ocl_quib_srootn_cout_rare), Callout(__ocl_quib_drootn_cout_rare)}) {
    // The status stays cout_ok even for NaN results and for the pole at -0, where pow and pown
    // report cout_domain.
    expect_callout(rootn, {{2, 0, quiet_nan, cout_ok},
                           {-8, 2, quiet_nan, cout_ok},
                           {-0.0, -3, -inf, cout_ok},
                           {-8, 3, -2, cout_ok},
                           {-1, 3, -1, cout_ok}});
  }
}

TEST(pow, SubnormalsRoundToEvenAndKeepTheirSign) {
  // 2^-150 is exactly half of the smallest subnormal, a tie that goes to the even neighbour, 0.
  // Odd exponents below it keep the minus sign on the zero. The last row has a subnormal base and
  // an exact result.
  expect_values("powf", {{2, -149, 0x1p-149},
                         {2, -150, 0},
                         {-2, -151, -0.0},
                         {-2, -161, -0.0},
                         {0x1p-140, -0.5, 0x1p70}});
  // The same tie in double: 2^-1075 is half of 2^-1074.
  expect_values("pow",
                {{2, -1074, 0x1p-1074}, {2, -1075, 0}, {-2, -1075, -0.0}, {-2, -1085, -0.0}});
}

// The exports send few ordinary operands to the callouts, which are good for all of them.
TEST(pow, CalloutsOnOrdinaryOperands) {
  const Sampler base = logarithmic(0x1p-10, 0x1p10);
  // Only odd n, because the bases below come with either sign and an even root of a negative
  // number is NaN.
  const Sampler odd = one_of({-7, -3, 1, 3, 5, 1001, INT32_MAX});
  // The ranges keep results finite and normal: at most 2^40 in magnitude here, and 2^1000 for the
  // double call below.
  expect_callout_within(__ocl_quib_spow_cout_rare, "powf", ulps(1), {base, uniform(-4, 4)});
  expect_callout_within(__ocl_quib_dpow_cout_rare, "pow", ulps(0.52), {base, uniform(-100, 100)});
  // The bases lie so close to 1 in magnitude that huge exponents stay in range: (1 + 2^-23)^(2^27)
  // is about e^16, and the other base gives about e^-8.
  expect_callout_within(__ocl_quib_spown_cout_rare, "pownf", ulps(1),
                        {one_of({1 + 0x1p-23, -1 + 0x1p-24}), integers(1 << 24, 1 << 27)});
  expect_callout_within(__ocl_quib_srootn_cout_rare, "rootnf", ulps(0.501),
                        {either_sign(base), odd});
  expect_callout_within(__ocl_quib_drootn_cout_rare, "rootn", ulps(0.52),
                        {either_sign(logarithmic(1e-300, 1e300)), odd});
}

TEST(pow, Flags) {
  for (const char* label : {"powf", "pow"}) {
    expect_flags(label, {{0, -1, FE_DIVBYZERO},
                         {-2, 0.5, FE_INVALID},
                         {2, 1024, FE_OVERFLOW},
                         {2, -1080, FE_UNDERFLOW}});
  }
  // Only powf, since 2^-130 is normal in double. In float it is subnormal yet exact, and the
  // underflow flag is still expected.
  expect_flags("powf", {{2, -130, FE_UNDERFLOW}});
  expect_flags("powr", {{0, -1, FE_DIVBYZERO}, {0, 0, FE_INVALID}});
  expect_flags("rootnf", {{0, -2, FE_DIVBYZERO}, {-1, 2, FE_INVALID}, {0x1p-149, -1, FE_OVERFLOW}});
}

// ---- The native grade

TEST(pow, NativeFloat) {
  for (const char* label : {"powf_native", "powrf_native"}) {
    // Pins what the short computation yields, special operands included, so these rows do not
    // follow the rules of pow. The root of 2 is 1770 units below the general grade's. For 10^40,
    // about 2^132.88, the exponent field would be 132 + 127 = 259 = 256 + 3: the field keeps 3 and
    // the carry sets the sign bit, hence 0x81eb1a96.
    expect_values(label, {{2, 0.5, f32(0x3fb4fe07)},
                          {10, 2, f32(0x42c80476)},
                          {2, 40, 0x1p40},
                          {quiet_nan, 0, 1},
                          {1, inf, quiet_nan},
                          // The exponent field wraps.
                          {10, 40, f32(0x81eb1a96)},
                          {10, -40, f32(0xfd0b6226)},
                          {-2, 3, -8},
                          {-1, 0.5, -inf},
                          {0, 1, 0},
                          {-0.0, 1, -0.0},
                          {0, -1, 0x1p127},
                          {inf, 2, -1}});
  }
  // Powers of two come out short by the same factor, so 4, -8 and even 0^0 end in the same low
  // bits, fb0d. 0^1 gives a NaN pattern here, where powf_native gives 0.
  expect_values("pownf_native", {{-2, 3, f32(0xc0fffb0d)},
                                 {-2, 2, f32(0x407ffb0d)},
                                 {0, 0, f32(0x3f7ffb0d)},
                                 {0, 1, f32(0xfffffb0d)}});
  // An even n drops the sign of the base, so -8 with n = 2 gives about 2.828 rather than NaN.
  expect_values("rootnf_native",
                {{-8, 2, f32(0x4034fffd)}, {-8, 3, f32(0xbffffb0d)}, {2, 0, quiet_nan}});
}

// Every estimate of the reciprocal of these significands, 1 and 1.25, rounds to the same integer.
TEST(pow, NativeDouble) {
  // This is 1 - 7.16e-9, the value this grade gives for a power of zero; other powers of two below
  // carry much the same relative error.
  const double almost_one = f64(0x3feffffffc27dd9e);
  for (const char* label : {"pow_native", "powr_native"}) {
    // 10^400 is about 2^1328.77, so the field would be 1328 + 1023 = 2351 = 2048 + 303. It keeps
    // 303 and the carry sets the sign.
    expect_values(label, {{2, 0.5, f64(0x3ff6a09e63c75876)},
                          {10, 2, f64(0x4059000002abaf35)},
                          {2, 3, f64(0x401ffffffc27dd9b)},
                          {2, -1, f64(0x3fdffffffc27dd9e)},
                          {quiet_nan, 0, almost_one},
                          {1, inf, quiet_nan},
                          // The exponent field wraps.
                          {10, 400, f64(0x92fb4ec7fc60e0d2)},
                          {0, 1, f64(0xfffffffffc27dd9e)},
                          {-2, 3, f64(0xc01ffffffc27c771)},
                          {0, -1, f64(0x7fdffffffc27dd9e)},
                          {inf, 2, -almost_one}});
  }
  // inf^1 comes out finite, just below 2^1024. The low bits for (-2)^3 differ from those of
  // pow_native above, so the two need separate rows.
  expect_values(
      "pown_native",
      {{-2, 3, f64(0xc01ffffffc27dd9b)}, {0, 0, almost_one}, {inf, 1, f64(0x7feffffffc27dd9e)}});
  // The error goes either way: the square root is about 1e-8 low and the cube root about 7e-9 too
  // large in magnitude.
  expect_values("rootn_native",
                {{-2, 2, 1.4142135522465913}, {-2, 3, -1.2599210569084254}, {2, 0, quiet_nan}});
}

}  // namespace
}  // namespace quib::test
