/*
 * Checks the exponentials and hyperbolic functions by exact values, by the status of their
 * callouts, by flags and, for ordinary arguments to callouts, by error bounds. The rows gather
 * where results change kind: at the last finite value, at the first subnormal and at the point
 * where a result becomes 0 or exactly 1. Many expected values are what the code computes and not
 * the nearest number, so a changed coefficient or table entry shows up here. exp and exp2 of a
 * double2 on j3 are separate code, and get rows of their own.
 */
#include "exp/callouts.h"
#include "exp/tables/hyperbolic.h"
#include "exp/tables/powers.h"
#include "frame/tables/powers_128.h"
#include "support/expect.h"

namespace quib::test {
namespace {

using namespace quib::exp;

// j3 has its own exp and exp2 of a double2.
const Only j3_double2 = {.tiers = {"j3"}, .widths = {2}};

// Covers j1 and j2 at the default widths and j3 at the widths listed, which leave out 2. Rows for
// that one case go through j3_double2 instead.
void expect_values_but_for_j3_double2(std::string_view label, const std::vector<Case>& rows) {
  expect_values(label, rows, {.tiers = {"j1", "j2"}});
  expect_values(label, rows, {.tiers = {"j3"}, .widths = {1, 3, 4, 8, 16}});
}

TEST(exp, Tables) {
  // Comparing bits shows a change in the last place. Entries for the exponent 1/2 can be read
  // against the square root of 2, which is 0x3ff6a09e667f3bcd as a double and 0x3fb504f3 as a
  // float.
  EXPECT_EQ(bits(scaled_powers_1024[0]), 0x3fc5555556e68764);
  EXPECT_EQ(bits(scaled_powers_1024[1023]), 0x3fd551a348610137);
  EXPECT_EQ(bits(scaled_powers_64[63]), 0x3f1e6aef00c19fca);
  EXPECT_EQ(bits(float_powers_512[511]), 0x3fffa756);
  EXPECT_EQ(bits(powers_128[127]), 0x3fffd3c22b8f71f1);
  EXPECT_EQ(float_power_fractions_32[31], 0x007a83b3);
  EXPECT_EQ(power_fractions_128[1], 0x0000163da9fb3335);
  EXPECT_EQ(float_split_powers_64[63].hi_fraction, 0x007d4000);
  EXPECT_EQ(bits(float_split_powers_64[63].lo), 0xb879f986);
  // The leading part is rounded up here, to 0x6a09e68000000 from 0x6a09e667f3bcd, so lo has to be
  // negative to make up for it.
  EXPECT_EQ(split_powers_128[64].hi_fraction, 0x0006a09e68000000);
  EXPECT_EQ(bits(split_powers_128[64].lo), 0xbe380c4336f74d05);
  EXPECT_EQ(bits(power_pairs_64[1].relative_error), 0xbc7160139cd8dc5d);
  // Entry j has sinh(j ln 2 / 128) and 2^(-j/128) / 2. For j = 127 the second is 2^(1/128) / 4, so
  // its fraction bits are those of powers_128[1].
  EXPECT_EQ(bits(sinh_points_128[127].sinh), 0x3fe7c8a35691d856);
  EXPECT_EQ(bits(sinh_points_128[127].half_falling), 0x3fd0163da9fb3335);
  EXPECT_EQ(bits(half_powers_256[255]), 0x3fefe9d96b2a23d9);

  // Entry 512 is entry 0 times the square root of 2, as 512 / 1024 is a half.
  EXPECT_EQ(bits(scaled_powers_1024[512]), 0x3fce2b7de0365ab3);
  EXPECT_EQ(bits(scaled_powers_64[0]), 0x3f0ebfba4e01a90d);
  EXPECT_EQ(bits(scaled_powers_64[32]), 0x3f15be26ee4c71e8);
  EXPECT_EQ(bits(float_powers_512[1]), 0x3f802c64);
  EXPECT_EQ(bits(float_powers_512[256]), 0x3fb504f3);
  EXPECT_EQ(bits(powers_128[1]), 0x3ff0163da9fb3335);
  EXPECT_EQ(float_power_fractions_32[1], 0x0002cd87);
  // Fraction bits alone: 0x3fb504f3 less 0x3f800000, the bits of 1, is 0x003504f3. The exponent
  // has to come from elsewhere.
  EXPECT_EQ(float_power_fractions_32[16], 0x003504f3);
  EXPECT_EQ(power_fractions_128[64], 0x0006a09e667f3bcd);
  EXPECT_EQ(float_split_powers_64[1].hi_fraction, 0x00016000);
  EXPECT_EQ(bits(float_split_powers_64[1].lo), 0x391a3e78);
  EXPECT_EQ(float_split_powers_64[2].hi_fraction, 0x0002d000);
  EXPECT_EQ(bits(float_split_powers_64[2].lo), 0xb89e59d5);
  EXPECT_EQ(split_powers_128[1].hi_fraction, 0x0000163da8000000);
  EXPECT_EQ(bits(split_powers_128[1].lo), 0x3e3fb33356d84a67);
  EXPECT_EQ(bits(sinh_points_128[1].sinh), 0x3f762e4a19bd1e74);
  EXPECT_EQ(bits(sinh_points_128[1].half_falling), 0x3fdfd3c22b8f71f1);
  // Both fields are sqrt(2) / 4 here, because sinh(ln 2 / 2) equals 2^(-1/2) / 2. That holds at no
  // other entry.
  EXPECT_EQ(bits(sinh_points_128[64].sinh), 0x3fd6a09e667f3bcd);
  EXPECT_EQ(bits(sinh_points_128[64].half_falling), 0x3fd6a09e667f3bcd);
  // The entries are 2^(j/256) / 2 with both ends included, so there are 257 and index 256 is
  // valid.
  EXPECT_EQ(half_powers_256[0], 0.5);
  EXPECT_EQ(bits(half_powers_256[128]), 0x3fe6a09e667f3bcd);
  EXPECT_EQ(half_powers_256[256], 1);
}

// The callouts of exp, exp2 and exp10 hold 2^(j/64) as hi (1 + lo), those of sinh and cosh as
// hi + lo.
TEST(exp, TwoKindsOfLowPart) {
  // The two low parts are not interchangeable: the sum hi + lo needs hi times the relative error.
  // At j = 32 the sinh table's 0xbc9bdd34... is the square root of 2 times 0xbc93b3ef..., while at
  // j = 0, where hi is 1, the two kinds would coincide.
  EXPECT_EQ(bits(power_pairs_64[32].rounded), 0x3ff6a09e667f3bcd);
  EXPECT_EQ(bits(power_pairs_64[32].relative_error), 0xbc93b3efbf5e2228);
  EXPECT_EQ(bits(_drudSinhHATab[1].lo), 0xbc719083535b085d);
  EXPECT_EQ(bits(_drudSinhHATab[32].lo), 0xbc9bdd3413b26456);
  for (int j = 0; j < 64; ++j) {
    // The rounded powers must be the same in both tables. s_dwExp2 can leave the exponent out
    // because 2^(j/64) stays from 1 to below 2 for these j.
    EXPECT_EQ(_drudSinhHATab[j].hi, power_pairs_64[j].rounded) << j;
    EXPECT_EQ(s_dwExp2[j], fraction_field(power_pairs_64[j].rounded)) << j;
  }
}

// ---- The exponentials

TEST(exp, Exp) {
  // The last two rows lie near the ends of a range: 0x7e7fffb4 is just under 2^126, and 0x00800026
  // is just over 2^-126, the smallest normal float.
  expect_values("expf", {{0, 1},
                         {1, f32(0x402df855)},
                         {-1, f32(0x3ebc5ab3)},
                         {10, f32(0x46ac14f0)},
                         {87.33654F, f32(0x7e7fffb4)},
                         {-87.33654F, f32(0x00800026)}});
  // Again the outer rows end near powers of two: the first result is just below 2^1022 and the
  // second just above 2^-1022.
  expect_values_but_for_j3_double2("exp", {{1, f64(0x4005bf0a8b145769)},
                                           {-1, f64(0x3fd78b56362cef38)},
                                           {100, f64(0x48f3494a9b171bf4)},
                                           {708.3959960937499, f64(0x7fcffc8a44f2423b)},
                                           {-708.3959960937499, f64(0x001001bb0d6e2826)}});
}

TEST(exp, Exp2) {
  // Whole exponents must come out exact, down to 2^-126, where the result is still a normal float.
  expect_values("exp2f", {{10, 1024},
                          {0.5, f32(0x3fb504f3)},
                          {0.1F, f32(0x3f892fdf)},
                          {126, 0x1p126},
                          {-126, 0x1p-126}});
  expect_values_but_for_j3_double2("exp2", {{-3, 0.125},
                                            {0.5, f64(0x3ff6a09e667f3bcd)},
                                            {0.1, f64(0x3ff125fbee250665)},
                                            {1021.9999999999999, f64(0x7fcffffffffffd3a)},
                                            {-1021.9999999999999, f64(0x0010000000000163)}});
}

TEST(exp, Exp10) {
  // exp10f is not exact at whole arguments: 0x41200001 is one unit above 10 and 0x42c80001 one
  // above 100. The double version below does give 10 and 1e22.
  expect_values("exp10f", {{1, f32(0x41200001)},
                           {2, f32(0x42c80001)},
                           {-1, f32(0x3dccccce)},
                           {0.5, f32(0x404a62c1)},
                           {37.929779052734375, f32(0x7e7ffff2)},
                           {-37.929779052734375, f32(0x00800009)}});
  expect_values("exp10", {{0, 1},
                          {1, 10},
                          {22, 1e22},
                          {-1, 0.1},
                          {307.65258789062494, f64(0x7fcffeb937a1a50c)},
                          {-307.65258789062494, f64(0x001000a36ab3fbc0)}});
}

TEST(exp, TinyArgumentsGiveExactlyOne) {
  // The sum 1 + 2^-53 is a tie in double and goes to the even 1, and so does 1 - 2^-54 on the
  // other side.
  expect_values("exp",
                {{0, 1}, {-0.0, 1}, {0x1p-1074, 1}, {0x1p-54, 1}, {-0x1p-54, 1}, {0x1p-53, 1}});
  // 0x1.fffffep-28 is the last float below 2^-27. Together with the row for 2^-27 further down, it
  // fixes where the exact 1 ends.
  expect_values("exp10f",
                {{0, 1}, {-0.0, 1}, {-0x1p-149, 1}, {0x1.fffffep-28, 1}, {-0x1.fffffep-28, 1}});

  // No other argument is touched.
  expect_values_but_for_j3_double2("exp", {{-0x1.0000000000001p-54, 1 - 0x1p-53}});
  // One float beyond the last argument that gives 1, the result is one unit above it.
  expect_values("exp10f", {{0x1p-27, 1 + 0x1p-23}});
}

TEST(exp, Natives) {
  // The native grade trades accuracy away: exp2f_native(0) is 0x1.fff692p-1 and not 1, and
  // exp10f_native(1) is a little above 10, which is 0x1.4p3. These rows hold the approximation
  // itself to the last bit.
  expect_values("expf_native", {{1, 0x1.5bedc2p1}, {-80, 0x1.7fde04p-116}});
  expect_values("exp2f_native", {{0, 0x1.fff692p-1}, {-7.375, 0x1.8ad5dep-8}});
  expect_values("exp10f_native", {{1, 0x1.400612p3}, {-30, 0x1.448b4ap-100}});
  // The native version has no value for an infinity: -inf gives a NaN, where the callout of exp
  // gives 0.
  expect_values("exp_native", {{1, 0x1.5bf0a8d0d3f22p1},
                               {-1, 0x1.78b563407f3bep-2},
                               {708, 0x1.586f6c00913b8p1021},
                               {-inf, quiet_nan}});
  expect_values("exp2_native", {{0, 0x1.00000002615p0}, {-7.375, 0x1.8ace542910a51p-8}});
  expect_values("exp10_native", {{1, 0x1.3ffffff6e2e69p3}, {-301, 0x1.124e6361b7277p-1000}});
}

TEST(exp, NativeExpReachesTheBottomOfTheNormalRange) {
  // The last result is just above 2^-1022, so this follows the native version down to the edge of
  // the subnormals.
  expect_values("exp_native", {{-699, 0x1.78694fdd4d0ep-1009},
                               {-700, 0x1.14f2b11a329d7p-1010},
                               {-705, 0x1.ddb62cf408904p-1018},
                               {-708.39, 0x1.01a5ff66ba869p-1022}});
}

TEST(exp, ExpOfADouble2OnJ3) {
  // This code has to deal with the whole range: -720 gives a subnormal, 710 overflows and -745.2
  // falls to 0. The pair at 768 and -768 lies well outside both limits.
  expect_values("exp",
                {{1, 0x1.5bf0a8b145769p1},
                 {100, 0x1.3494a9b171bf4p144},
                 {709.78, 0x1.fe9ce5c4c52b4p1023},
                 {-720, 0x0.0000993b4dc95p-1022},
                 {710, inf},
                 {-745.2, 0},
                 {768, inf},
                 {-768, 0}},
                j3_double2);
  // A NaN in one lane must not disturb the ordinary result in the other.
  expect_lanes("exp", {{quiet_nan, quiet_nan}, {1, 0x1.5bf0a8b145769p1}}, {"j3"});
}

TEST(exp, Exp2OfADouble2OnJ3) {
  // 2^-1074.5 is about 0.71 of the smallest subnormal and rounds up to it. 2^-1075 is exactly half
  // of it, and the tie goes to the even 0.
  expect_values("exp2",
                {{0.1, 0x1.125fbee250665p0},
                 {1023.999, 0x1.ffa52de61c1b3p1023},
                 {-1074, 0x1p-1074},
                 {-1074.5, 0x1p-1074},
                 {-1075, 0},
                 {1024, inf}},
                j3_double2);
  // The first lane is close to overflow, with a result of sqrt(2) 2^1023, and its neighbour is
  // ordinary; both must be right in the same call.
  expect_lanes("exp2", {{1023.5, f64(0x7fe6a09e667f3bcd)}, {0.5, f64(0x3ff6a09e667f3bcd)}}, {"j3"});
  expect_lanes("exp2", {{0.1, 0x1.125fbee250665p0}, {-quiet_nan, f64(0x7fffffff00000000)}}, {"j3"});
}

TEST(exp, FloatCallouts) {
  // 0x42b17217 is the last float with a finite result and 0x42b17218 the first that overflows.
  // cout_underflow covers nonzero subnormal results too, as at -90, but not -inf, whose 0 is
  // exact.
  expect_callout(__ocl_quib_sexp_cout_rare, {{88.5, f32(0x7f4cdcc4), cout_ok},
                                             {f32(0x42b17217), f32(0x7f7fff86), cout_ok},
                                             {f32(0x42b17218), inf, cout_overflow},
                                             {-90, f32(0x0008ec28), cout_underflow},
                                             {-103.9F, 0x1p-149, cout_underflow},
                                             {-104, 0, cout_underflow},
                                             {-inf, 0, cout_ok},
                                             {inf, inf, cout_ok},
                                             {f32(0xff800001), f32(0xffc00001), cout_ok}});
  // At -126 the polynomial is its constant term, 1 + 2^-23.
  expect_callout(__ocl_quib_sexp2_cout_rare, {{127.5, f32(0x7f3504f2), cout_ok},
                                              {128, inf, cout_ok},
                                              {128.00002F, inf, cout_overflow},
                                              {-126, f32(0x00800001), cout_ok},
                                              {-127, 0x1p-127, cout_underflow},
                                              {-149, 0x1p-149, cout_underflow},
                                              {-149.7F, 0, cout_underflow},
                                              {-151, 0, cout_underflow},
                                              {-inf, 0, cout_ok}});
  // 10^-45 is about 0.71 of 2^-149 and rounds up to it, while 10^-45.2 is about 0.45 of it and
  // rounds to 0. Both report the underflow.
  expect_callout(__ocl_quib_sexp10_cout_rare, {{38.5, f32(0x7f6de741), cout_ok},
                                               {38.6F, inf, cout_overflow},
                                               {-40, f32(0x000116c2), cout_underflow},
                                               {-45, 0x1p-149, cout_underflow},
                                               {-45.2F, 0, cout_underflow}});
}

TEST(exp, DoubleCallouts) {
  // e^-745 is about 0.57 of 2^-1074 and rounds up to it; e^-745.2 is about 0.47 of it and rounds
  // to 0. The result is already subnormal at -709, so the status is cout_underflow from there on.
  expect_callout(__ocl_quib_dexp_cout_rare, {{709, f64(0x7fdd422d2be5dc9b), cout_ok},
                                             {709.78, f64(0x7fefe9ce5c4c52b4), cout_ok},
                                             {709.79, inf, cout_overflow},
                                             {-709, f64(0x0008bfe55de02338), cout_underflow},
                                             {-720, f64(0x0000000993b4dc95), cout_underflow},
                                             {-745, 0x1p-1074, cout_underflow},
                                             {-745.2, 0, cout_underflow},
                                             {1e-17, 1, cout_ok},
                                             {inf, inf, cout_ok},
                                             {-inf, 0, cout_ok},
                                             {-quiet_nan, quiet_nan, cout_ok}});
  // The tie at -1075 goes to 0, as it does in the double2 version on j3, and 1024 is the first
  // argument to overflow.
  expect_callout(__ocl_quib_dexp2_cout_rare, {{1023.999, f64(0x7feffa52de61c1b3), cout_ok},
                                              {1023.5, f64(0x7fe6a09e667f3bcd), cout_ok},
                                              {1024, inf, cout_overflow},
                                              {-1022.5, f64(0x000b504f333f9de6), cout_underflow},
                                              {-1074.5, 0x1p-1074, cout_underflow},
                                              {-1075, 0, cout_underflow}});
  // The largest double is about 10^308.2547, so 308.2545 is finite and 308.26 is not. At the lower
  // end 10^-323.7 is about 0.4 of the smallest subnormal and gives 0.
  expect_callout(__ocl_quib_dexp10_cout_rare, {{308.2545, f64(0x7feffbef58e675d3), cout_ok},
                                               {308, f64(0x7fe1ccf385ebc8a0), cout_ok},
                                               {308.26, inf, cout_overflow},
                                               {-308, f64(0x000730d67819e8d2), cout_underflow},
                                               {-323.3, 0x1p-1074, cout_underflow},
                                               {-323.7, 0, cout_underflow}});
}

TEST(exp, CalloutsTakeOrdinaryArgumentsToo) {
  // 37 is chosen to suit all six functions: 10^37 and 10^-37 are both normal floats, so no sample
  // meets overflow or a subnormal result. Logarithmic sampling gives tiny arguments their share.
  const std::vector ordinary = {either_sign(logarithmic(1e-18, 37))};
  expect_callout_within(__ocl_quib_sexp_cout_rare, "expf", ulps(3), ordinary);
  expect_callout_within(__ocl_quib_sexp2_cout_rare, "exp2f", ulps(3), ordinary);
  expect_callout_within(__ocl_quib_sexp10_cout_rare, "exp10f", ulps(3), ordinary);
  expect_callout_within(__ocl_quib_dexp_cout_rare, "exp", ulps(1), ordinary);
  expect_callout_within(__ocl_quib_dexp2_cout_rare, "exp2", ulps(1), ordinary);
  expect_callout_within(__ocl_quib_dexp10_cout_rare, "exp10", ulps(3), ordinary);
}

TEST(exp, LeavingTheRangeRaisesAFlag) {
  // Underflow is wanted for a subnormal result, as at -100, as well as for one that is 0, as at
  // -200.
  expect_flags("expf", {{89, FE_OVERFLOW}, {-100, FE_UNDERFLOW}, {-200, FE_UNDERFLOW}});
  expect_flags(
      "exp", {{710, FE_OVERFLOW}, {800, FE_OVERFLOW}, {-720, FE_UNDERFLOW}, {-800, FE_UNDERFLOW}});
  expect_flags("exp2f", {{128, FE_OVERFLOW}, {-140.5, FE_UNDERFLOW}});
  expect_flags("expm1", {{710, FE_OVERFLOW}});
  // The flag is for overflow in magnitude, so a result of -inf raises it as well.
  expect_flags("sinhf", {{-90, FE_OVERFLOW}});
  expect_flags("cosh", {{711, FE_OVERFLOW}});
}

TEST(exp, Expm1) {
  // -0.0 keeps its sign and 2^-149 comes back unchanged, which forming e^x first and then
  // subtracting 1 would lose. The neighbours 0x42ad496b and 0x42ad496c have results on either side
  // of 2^125, 0x7e000000.
  expect_values("expm1f", {{-0.0, -0.0},
                           {0x1p-149, 0x1p-149},
                           {1, f32(0x3fdbf0a9)},
                           {f32(0x42ad496b), f32(0x7dffffcc)},
                           {f32(0x42ad496c), f32(0x7e000027)},
                           {-86.64339447021484, -1}});
  expect_values(
      "expm1",
      {{-0.0, -0.0}, {1, f64(0x3ffb7e151628aed3)}, {707.7032713517041, 2.2471164185777013e+307}});
  // Both infinities are outside what the native versions handle and give a NaN; the callout for
  // doubles gives -1 for -inf.
  expect_values("expm1f_native", {{-0.0, -0.0}, {1, 1.7182819F}, {-inf, quiet_nan}});
  expect_values("expm1_native", {{-0.0, -0.0}, {1, 1.7182818284578163}, {inf, quiet_nan}});
  // The border of overflow is that of expf, and so is the last finite result, 0x7f7fff86, since
  // subtracting 1 is far below the last bit there. Very negative arguments give -1 with cout_ok:
  // nothing underflows.
  expect_callout(__ocl_quib_sexpm1_cout_rare, {{f32(0x42b17217), f32(0x7f7fff86), cout_ok},
                                               {f32(0x42b17218), inf, cout_overflow},
                                               {-200, -1, cout_ok},
                                               {f32(0xff800001), f32(0xffc00001), cout_ok}});
  expect_callout(__ocl_quib_dexpm1_cout_rare, {{709.782712893384, f64(0x7fefffffffffff2a), cout_ok},
                                               {f64(0x40862e42fefa39f0), inf, cout_overflow},
                                               {-inf, -1, cout_ok}});
}

// ---- The hyperbolic functions

TEST(exp, SinhAndCoshOfFloats) {
  // sinhf and coshf agree at 10, both 0x462c14ef, because they differ by e^-10, about 0.00005, and
  // floats of this size are about 0.001 apart.
  expect_values("sinhf", {{0x1p-149, 0x1p-149},
                          {0.5, f32(0x3f056680)},
                          {-1, f32(0xbf966cfe)},
                          {10, f32(0x462c14ef)},
                          {-87.33653259277344, f32(0xfdffff34)},
                          {87.33654022216797, f32(0x7dffffb4)}});
  expect_values("coshf", {{0, 1},
                          {0.5, f32(0x3f90560c)},
                          {-1, f32(0x3fc583aa)},
                          {10, f32(0x462c14ef)},
                          {87.33653259277344, f32(0x7dffff34)}});
  // 2^-100 is 0x0d800000, so the native result 0x0d7ffbc9 falls a little short of its argument,
  // although sinh x is x to float precision there.
  expect_values(
      "sinhf_native",
      {{-0.0, -0.0}, {0x1p-100, f32(0x0d7ffbc9)}, {1, f32(0x3f966db6)}, {10, f32(0x462c1571)}});
  expect_values("coshf_native", {{0, 1}, {1, f32(0x3fc58417)}, {10, f32(0x462c1571)}});
}

TEST(exp, SinhAndCoshOfDoubles) {
  // In double the two grades have to agree bit for bit on these rows, unlike the float versions
  // above.
  for (const char* sinh : {"sinh", "sinh_native"}) {
    expect_values(sinh, {{0x1p-1074, 0x1p-1074},
                         {0.5, f64(0x3fe0acd00fe63b97)},
                         {-1, f64(0xbff2cd9fc44eb982)},
                         {100, f64(0x48e3494a9b171bf4)},
                         {707.7001953124999, f64(0x7fafe6d6fd5d9a2a)},
                         {708, f64(0x7fb586f6bf260cf1)}});
  }
  for (const char* cosh : {"cosh", "cosh_native"}) {
    // cosh 100 is one unit above the sinh 100 of the rows before, although the true values differ
    // by only e^-100. The rows hold what is computed.
    expect_values(cosh, {{0, 1},
                         {0.5, f64(0x3ff20ac1862ae8d1)},
                         {-1, f64(0x3ff8b07551d9f551)},
                         {100, f64(0x48e3494a9b171bf5)},
                         {707.7001953124999, f64(0x7fafe6d6fd5d9a2b)},
                         {708, f64(0x7fb586f6bf260cf1)}});
  }
}

TEST(exp, SinhAndCoshCallouts) {
  // e^|x| / 2 overflows ln 2 later than e^|x|: 88.7228 + 0.6931 gives the border near 89.4160.
  // sinh carries the sign into its infinity, cosh does not. An infinite argument is cout_ok, as
  // its result is exact.
  expect_callout(__ocl_quib_ssinh_cout_rare, {{88, f32(0x7e7882b7), cout_ok},
                                              {-89, f32(0xff28e166), cout_ok},
                                              {89.41598510742188, f32(0x7f7fffec), cout_ok},
                                              {-89.4159927368164, -inf, cout_overflow},
                                              {-inf, -inf, cout_ok},
                                              {f32(0x7f800001), f32(0x7fc00001), cout_ok}});
  expect_callout(__ocl_quib_scosh_cout_rare, {{-89, f32(0x7f28e166), cout_ok},
                                              {-89.4159927368164, inf, cout_overflow},
                                              {-inf, inf, cout_ok}});
  // The same shift in double: 709.7827 + 0.6931 is about 710.4759. The two arguments ending in 39
  // and 40 lie on either side of the border.
  expect_callout(__ocl_quib_dsinh_cout_rare, {{-707.7001953125, f64(0xffafe6d6fd5d9e28), cout_ok},
                                              {710.4705, f64(0x7fefd4352eb55b23), cout_ok},
                                              {710.4758600739439, f64(0x7feffffffffffd3b), cout_ok},
                                              {-710.475860073944, -inf, cout_overflow}});
  expect_callout(__ocl_quib_dcosh_cout_rare, {{-710, f64(0x7fe3e21a464507f9), cout_ok},
                                              {-710.475860073944, inf, cout_overflow}});
}

// Between these ends the polynomials are fitted, and so tested by bound.
TEST(exp, TanhAtItsEnds) {
  for (const char* tanh : {"tanhf", "tanhf_native"}) {
    // 1 - tanh 9.99 is about 4e-9, less than half the gap of 2^-24 below 1, so the nearest float
    // is 1. The subnormal argument must come back unchanged.
    expect_values(tanh, {{-0.0, -0.0},
                         {0x1.fffffcp-127, 0x1.fffffcp-127},
                         {9.99F, 1},
                         {-10, -1},
                         {f32(0x7f080000), 1},
                         {f32(0xff800001), f32(0xffc00001)}});
  }
  expect_values("tanhf", {{inf, 1}, {-inf, -1}});
  for (const char* tanh : {"tanh", "tanh_native"}) {
    // For small x tanh x is x - x^3 / 3, and the cubic term is lost to rounding in these tiny
    // rows. At 20 the distance from 1 is about 8.5e-18, also too small to show.
    expect_values(tanh, {{-0.0, -0.0},
                         {-0x1p-1074, -0x1p-1074},
                         {0x1p-513, 0x1p-513},
                         {0x1p-512, 0x1p-512},
                         {20, 1},
                         {-1.0112023883600527e+308, -1}});
  }
  expect_values("tanh", {{inf, 1}, {-inf, -1}});
  // Infinity is where the grades part: the accurate versions reach 1 or -1, the native ones give a
  // NaN.
  expect_values("tanhf_native", {{inf, quiet_nan}});
  expect_values("tanh_native", {{-inf, quiet_nan}});
}

TEST(exp, TanhCallouts) {
  expect_callout(__ocl_quib_stanh_cout_rare, {{f32(0x7f080000), 1, cout_ok},
                                              {-inf, -1, cout_ok},
                                              {f32(0xff800001), f32(0xffc00001), cout_ok}});
  // Besides the infinity, the callout has to answer for tiny and huge finite arguments, and it
  // keeps the sign of a zero.
  expect_callout(__ocl_quib_dtanh_cout_rare, {{-0.0, -0.0, cout_ok},
                                              {0x1p-513, 0x1p-513, cout_ok},
                                              {-0x1p1023, -1, cout_ok},
                                              {inf, 1, cout_ok},
                                              {-quiet_nan, -quiet_nan, cout_ok}});
}

}  // namespace
}  // namespace quib::test
