/*
 * Pins square roots, cube roots, their reciprocals and hypotenuses where a general error bound
 * says little: signed zeros, infinities, NaNs, subnormals and the ends of the range. Exports are
 * called by name, and each row gives the arguments and then the expected result or flag; the
 * native grade has looser expectations of its own. The callouts are then called directly, for
 * their statuses and for their accuracy on sampled arguments. The last test compares single table
 * entries.
 */
#include <cfloat>

#include "frame/roots/callouts.h"
#include "frame/roots/tables/cbrt_seeds.h"
#include "frame/roots/tables/cube_roots.h"
#include "frame/roots/tables/rcbrt_seeds.h"
#include "frame/roots/tables/rsqrt_seeds.h"
#include "frame/tables/sqrt_seeds.h"
#include "support/expect.h"

namespace quib::test {
namespace {

using namespace quib::roots;

// The fast paths of sqrt, rsqrt and hypot start from the processor's estimate, so the catalogue's
// bounds test them, and only what does not depend on it is pinned here.

TEST(roots, SquareRootsOfSpecialArguments) {
  // The NaN that x86 makes for an invalid operation has its sign set, so these bits tell a
  // computed NaN from one passed on from an argument.
  const float default_nan = f32(0xffc00000);
  for (const char* sqrt : {"sqrtf", "sqrtf_native"}) {
    // The negative subnormal must give a NaN; flushed to zero, it would give -0.0. The exponent of
    // 2^-149 is odd, so its root is sqrt(2) * 2^-75. The NaN 0xff800001 comes back with only its
    // quiet bit, 0x00400000, added.
    expect_values(sqrt, {{-0.0, -0.0},
                         {inf, inf},
                         {-0x1p-149, default_nan},
                         {0x1p-148, 0x1p-74},
                         {0x1p-149, 0x1.6a09e6p-75},
                         {f32(0xff800001), f32(0xffc00001)}});
    expect_flags(sqrt, {{-1, FE_INVALID}});
  }
  expect_values("rsqrtf", {{0x1p-148, 0x1p74}, {-inf, default_nan}});
  expect_values("rsqrt", {{0x1p-1074, 0x1p537}, {-1, f64(0xfff8000000000000)}});
  // In the native grade the subnormal 2^-127 gives infinity, although its true result, 2^63.5, is
  // well within range.
  expect_values("rsqrtf_native", {{0x1p-127, inf}, {-0.0, -inf}, {inf, 0}});
  expect_values("rsqrt_native", {{inf, inf}, {quiet_nan, quiet_nan}});
  for (const char* pole : {"rsqrtf", "rsqrt", "rcbrtf", "rcbrt"}) {
    expect_values(pole, {{0, inf}, {-0.0, -inf}});
    expect_flags(pole, {{0, FE_DIVBYZERO}});
  }
}

TEST(roots, HypotAtTheEndsOfTheRange) {
  for (const char* hypot : {"hypotf", "hypot"}) {
    // An infinity outweighs a NaN on either side. The last two rows are Pythagorean triples, so
    // their results are exact. In plain float arithmetic the square of 5 * 2^100 would overflow
    // and that of 4 * 2^-149 would vanish.
    expect_values(hypot, {{-0.0, -0.0, 0},
                          {-inf, quiet_nan, inf},
                          {quiet_nan, -inf, inf},
                          {1, quiet_nan, quiet_nan},
                          {0x5p100, -0xcp100, 0xdp100},
                          {0x4p-149, 0x3p-149, 0x5p-149}});
  }
  // The true root sqrt(2) * 2^-149 rounds to one unit of 2^-149, and 3e38 * sqrt(2), about 4.2e38,
  // exceeds FLT_MAX.
  expect_values("hypotf", {{0x1p-149, 0x1p-149, 0x1p-149}, {3e38F, 3e38F, inf}});
  expect_values("hypot", {{0x1p1023, 0x1p1023, 0x1.6a09e667f3bcdp1023}, {0x1p-1074, 0, 0x1p-1074}});
  expect_flags("hypot", {{DBL_MAX, DBL_MAX, FE_OVERFLOW}});
  // Native results break down when the sum of squares leaves float's normal range: (2^-70)^2 is
  // 2^-140, a subnormal, and (2^64)^2 is 2^128, an overflow.
  expect_values("hypotf_native", {{0, 0, quiet_nan}, {0x1p-70, 0, inf}, {0x1p64, 0, quiet_nan}});
  // Double breaks down at the same arguments, although 2^-140 and 2^128 are normal doubles. Only
  // the result for 2^64 differs: 0, not a NaN.
  expect_values("hypot_native",
                {{0, 0, quiet_nan}, {0x1p-70, 0, inf}, {0x1p64, 0, 0}, {inf, 1, quiet_nan}});
}

TEST(roots, CubeRoots) {
  // 1.953125 is 1.25 cubed, so its root is exact. Since -149 = 3 * -50 + 1, the root of 2^-149 is
  // the cube root of 2 times 2^-50.
  expect_values("cbrtf", {{1, 1},
                          {-27, -3},
                          {1.953125, 1.25},
                          {0.001F, f32(0x3dcccccd)},
                          {0.75, f32(0x3f689768)},
                          {-FLT_MIN, -0x1p-42},
                          {FLT_MAX, f32(0x54cb2ff5)},
                          {0x1p-149, f32(0x26a14518)},
                          {f32(0x7f800001), f32(0x7fc00001)}});
  // 0x007fffff, the largest subnormal, is so close to 2^-126 that its result rounds to the same
  // 2^42 as that of FLT_MIN.
  expect_values("rcbrtf", {{8, 0.5},
                           {0.001F, 10},
                           {-27, f32(0xbeaaaaab)},
                           {1.953125, f32(0x3f4ccccd)},
                           {0.75, f32(0x3f8ce1da)},
                           {FLT_MIN, 0x1p42},
                           {FLT_MAX, f32(0x2a214518)},
                           {0x1p-149, f32(0x584b2ff5)},
                           {f32(0x007fffff), 0x1p42}});
  // These are the export's own bits, not always the nearest double: -27 gives the neighbour of -3
  // towards zero, while the callout gives -3 itself in Statuses.
  expect_values("cbrt", {{8, 2},
                         {1.953125, 1.25},
                         {-27, f64(0xc007ffffffffffff)},
                         {0.75, f64(0x3fed12ed0af1a27e)},
                         {DBL_MIN, f64(0x2aa428a2f98d728b)},
                         {DBL_MAX, f64(0x554428a2f98d728b)},
                         {0x1p-1074, 0x1p-358}});
  // The results for DBL_MIN and DBL_MAX are both close to 2^(2/3) times a power of two, yet their
  // last bits differ, so neither can be derived from the other.
  expect_values("rcbrt", {{8, 0.5},
                          {-27, f64(0xbfd5555555555555)},
                          {1.953125, f64(0x3fe999999999999a)},
                          {0.75, f64(0x3ff19c3b38e975a8)},
                          {DBL_MIN, f64(0x553965fea53d6e3c)},
                          {DBL_MAX, f64(0x2a9965fea53d6e3d)},
                          {0x1p-1074, 0x1p358},
                          {f64(0x7ff0000000000001), f64(0x7ff8000000000001)}});
}

// In float, zeros, subnormals and infinities read the first entry of the table. The subnormal
// 0x00020000 has the significand 1 + 1/64, the first midpoint, so its result is that entry scaled:
// 2^-42 times the cube root, 2^42 times its reciprocal.
TEST(roots, NativeCubeRoots) {
  // Multiplying by 8 moves the result by one exponent step and keeps the significand, as 1 and 8
  // show. A zero gives about 2^-42 with its sign, and infinity a finite value of about 2^42.
  expect_values("cbrtf_native", {{1, f32(0x3f8000e0)},
                                 {8, f32(0x400000e0)},
                                 {1.953125, 1.25},
                                 {-0.0, f32(0xaa8000e0)},
                                 {inf, f32(0x548000e0)},
                                 {f32(0x80020000), f32(0xaa80a9c9)}});
  expect_values("rcbrtf_native", {{1, f32(0x3f7ffc87)},
                                  {8, f32(0x3efffc87)},
                                  {0, f32(0x547ffc87)},
                                  {inf, f32(0x2a7ffc87)},
                                  {f32(0x00020000), f32(0x547eae2d)}});
  // In double, zero acts as 2^-1023 and infinity as 2^1024, so the results are near 2^-341 and
  // 2^(341 + 1/3).
  expect_values("cbrt_native", {{1, f64(0x3ff0000000a1101c)},
                                {1.953125, 1.25},
                                {0, f64(0x2aa0000000a1101c)},
                                {inf, f64(0x554428a2fa585fbf)}});
  expect_values("rcbrt_native", {{1, f64(0x3feffffffff11604)},
                                 {1.953125, f64(0x3fe9999999999999)},
                                 {0, f64(0x553ffffffff11604)},
                                 {inf, f64(0x2a9965fea53197e6)}});
}

TEST(roots, Statuses) {
  // Float and double share the rows, so these hold only values that both types represent exactly.
  const auto expect_both = [](const Callout& narrow, const Callout& wide,
                              const std::vector<Case>& rows) {
    expect_callout(narrow, rows);
    expect_callout(wide, rows);
  };
  // The domain error is for negatives other than -0.0, which is its own root. A NaN argument is no
  // error.
  expect_both(__ocl_quib_ssqrt_cout_rare, __ocl_quib_dsqrt_cout_rare,
              {{-0.0, -0.0, cout_ok},
               {inf, inf, cout_ok},
               {quiet_nan, quiet_nan, cout_ok},
               {-1, quiet_nan, cout_domain},
               {-inf, quiet_nan, cout_domain}});
  expect_both(__ocl_quib_sinvsqrt_cout_rare, __ocl_quib_dinvsqrt_cout_rare,
              {{-0.0, -inf, cout_singularity},
               {inf, 0, cout_ok},
               {quiet_nan, quiet_nan, cout_ok},
               {-1, quiet_nan, cout_domain},
               {-inf, quiet_nan, cout_domain}});
  expect_both(__ocl_quib_scbrt_cout_rare, __ocl_quib_dcbrt_cout_rare,
              {{-0.0, -0.0, cout_ok}, {-inf, -inf, cout_ok}, {-27, -3, cout_ok}});
  expect_both(__ocl_quib_sinvcbrt_cout_rare, __ocl_quib_dinvcbrt_cout_rare,
              {{-0.0, -inf, cout_singularity}, {-inf, -0.0, cout_ok}, {-8, -0.5, cout_ok}});

  // What the callouts give for arguments that the exports keep on their fast paths.
  expect_callout(__ocl_quib_dcbrt_cout_rare, {{0.75, f64(0x3fed12ed0af1a27f), cout_ok}});
  expect_callout(__ocl_quib_sinvcbrt_cout_rare, {{27, f32(0x3eaaaaab), cout_ok}});
  expect_callout(__ocl_quib_dinvcbrt_cout_rare, {{27, f64(0x3fd5555555555555), cout_ok}});
  // The result overflows to infinity, but the status stays cout_ok: this callout does not report
  // overflow.
  expect_callout(__ocl_quib_shypot_cout_rare, {{FLT_MAX, FLT_MAX, inf, cout_ok}});
}

// The exports send them few normal arguments, or none.
TEST(roots, CalloutsOnNormalArguments) {
  // Correct rounding alone may cost 0.5 ulp, so this leaves 0.01 ulp for the errors made before
  // the last rounding.
  const Bound bound = ulps(0.51);
  const Sampler floats = logarithmic(FLT_MIN, FLT_MAX);
  const Sampler doubles = logarithmic(DBL_MIN, DBL_MAX);
  const Sampler moderate = uniform(-100, 100);
  expect_callout_within(__ocl_quib_ssqrt_cout_rare, "sqrtf", bound, {floats});
  // This callout must round correctly, and its samples reach down through the subnormals.
  expect_callout_within(__ocl_quib_dsqrt_cout_rare, "sqrt", exact,
                        {logarithmic(DBL_TRUE_MIN, DBL_MAX)});
  expect_callout_within(__ocl_quib_sinvsqrt_cout_rare, "rsqrtf", bound, {floats});
  expect_callout_within(__ocl_quib_dinvsqrt_cout_rare, "rsqrt", bound, {doubles});
  expect_callout_within(__ocl_quib_shypot_cout_rare, "hypotf", bound, {moderate, moderate});
  expect_callout_within(__ocl_quib_scbrt_cout_rare, "cbrtf", ulps(0.52), {floats});
  expect_callout_within(__ocl_quib_dcbrt_cout_rare, "cbrt", bound, {doubles});
  expect_callout_within(__ocl_quib_sinvcbrt_cout_rare, "rcbrtf", bound, {floats});
  expect_callout_within(__ocl_quib_dinvcbrt_cout_rare, "rcbrt", bound, {doubles});

  // The sum of the two leading squares is rounded, which is worth up to 2^-1.5 ulp of the root.
  expect_callout_within(__ocl_quib_dhypot_cout_rare, "hypot", ulps(0.86), {moderate, moderate});
}

TEST(roots, TablesRoundAsTheyShould) {
  // The first five entries are short binary fractions, such as 725/1024 and 129/256, so the
  // decimal literals equal them exactly. The others are compared by their bits, where one ulp or a
  // sign is enough to fail.
  EXPECT_EQ(_drudSqrtHATab[255], 0.7080078125);
  EXPECT_EQ(_drudSqrtHATab[511], 0.50048828125);
  EXPECT_EQ(_drudInvSqrtHATab[32], 0.7071533203125);
  EXPECT_EQ(_drudInvCbrtHATab[95], 0.50390625);
  EXPECT_EQ(_drudCbrtHATab[2], 0.9765625);
  EXPECT_EQ(bits(cbrt_series_tail[0]), 0x3fd4746c5e79ae3d);
  EXPECT_EQ(bits(cbrt_of_powers_of_two[2].lo), 0x3e54f5b8f20ac166);
  EXPECT_EQ(bits(cube_reciprocals_float[31]), 0xbf010204);
  EXPECT_EQ(bits(cbrt_pairs_float[95].lo), 0x31f23e6a);
  EXPECT_EQ(bits(rcbrt_pairs_float[95].lo), 0x334e979c);
  EXPECT_EQ(bits(cbrt_roots_double[95]), 0x3fffea9c61e47cd3);
  EXPECT_EQ(bits(rcbrt_pairs_double[95].lo), 0x3c77ddd2be3fa879);
}

}  // namespace
}  // namespace quib::test
