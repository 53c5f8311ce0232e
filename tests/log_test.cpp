/*
 * Checks the logarithms and the inverse hyperbolic functions in float and double, from the exports
 * through their callouts down to the tables. Rows pair an argument with the expected bits, and an
 * Only value limits them to certain tiers and widths, because j3 has separate kernels whose last
 * bits can differ. Callouts are also called directly, with their status, since the exports send
 * them just a part of the arguments they can handle. Random samples bound the callouts' errors in
 * ulps, and table entries are compared bit for bit or evaluated against MPFR.
 */
#include <cfloat>

#include "frame/tables/reciprocal_logarithms.h"
#include "frame/tables/reciprocals.h"
#include "log/acosh_sse41.h"
#include "log/callouts.h"
#include "log/tables/biased_logarithms.h"
#include "log/tables/callout_logarithms.h"
#include "log/tables/log2_callout.h"
#include "log/tables/log2_sse41.h"
#include "log/tables/logarithm_cubics.h"
#include "support/caller.h"
#include "support/catalogue.h"
#include "support/describe.h"
#include "support/expect.h"

namespace quib::test {
namespace {

using namespace quib::log;

// j3 has kernels of its own for one register of some operations. The others are everywhere else.
const Only j3_float4 = {.tiers = {"j3"}, .widths = {4}};
const Only j3_double2 = {.tiers = {"j3"}, .widths = {2}};
const Only before_j3 = {.tiers = {"j1", "j2"}};
// The complement of j3_float4: j1 and j2 with no limit on the width, and j3 at the widths other
// than 4.
const std::vector<Only> usual_float = {before_j3, {.tiers = {"j3"}, .widths = {1, 2, 3, 8, 16}}};
// For double the excluded width is 2, as two doubles fill the same register as four floats.
const std::vector<Only> usual_double = {before_j3, {.tiers = {"j3"}, .widths = {1, 3, 4, 8, 16}}};

void expect_values_in(const std::vector<Only>& places, std::string_view label,
                      const std::vector<Case>& rows) {
  // expect_values takes a single Only, so a union of places needs one call for each.
  for (const Only& only : places) {
    expect_values(label, rows, only);
  }
}

// ---- Logarithms

TEST(log, FloatValues) {
  // Two pairs of neighbouring floats are included. 0x3faaaaaa and 0x3faaaaab lie on either side of
  // 4/3. The largest subnormal 0x007fffff and FLT_MIN share one result, because their logarithms
  // differ by about 2^-23 while floats near 87 are 2^-17 apart.
  expect_values("logf", {{2, f32(0x3f317218)},
                         {10, f32(0x40135d8e)},
                         {FLT_MIN, f32(0xc2aeac50)},
                         {FLT_MAX, f32(0x42b17218)},
                         {f32(0x3faaaaaa), f32(0x3e934b0e)},
                         {f32(0x3faaaaab), f32(0x3e934b12)},
                         {0x1p-149, f32(0xc2ce8ed0)},
                         {f32(0x007fffff), f32(0xc2aeac50)}});
  expect_values("log10f", {{10, 1},
                           {100, 2},
                           {FLT_MIN, f32(0xc217b818)},
                           {FLT_MAX, f32(0x421a209b)},
                           {0x1p-149, f32(0xc23369f4)}});
  // Powers of two must come out exactly, including the subnormals 2^-127 and 2^-149. The logarithm
  // of FLT_MAX is about 128 - 2^-23.5 and rounds to 128.
  expect_values("log2f",
                {{2, 1}, {FLT_MIN, -126}, {FLT_MAX, 128}, {0x1p-127, -127}, {0x1p-149, -149}});
  // Near zero the result is the argument itself, with the sign of a zero kept. At FLT_MAX the
  // added 1 no longer matters and the bits are those of logf.
  expect_values("log1pf", {{0, 0},
                           {-0.0, -0.0},
                           {1, f32(0x3f317218)},
                           {-0.5, f32(0xbf317218)},
                           {0x1p-149, 0x1p-149},
                           {FLT_MAX, f32(0x42b17218)}});
}

TEST(log, DoubleValues) {
  expect_values("log", {{2, f64(0x3fe62e42fefa39ef)},
                        {10, f64(0x40026bb1bbb55515)},
                        {DBL_MIN, f64(0xc086232bdd7abcd2)},
                        {DBL_MAX, f64(0x40862e42fefa39ef)},
                        {0x1p-1074, f64(0xc0874385446d71c3)}});
  expect_values("log10", {{10, 1},
                          {1000, 3},
                          {DBL_MIN, f64(0xc0733a7146f72a42)},
                          {DBL_MAX, f64(0x40734413509f79ff)},
                          {0x1p-1074, f64(0xc07434e6420f4374)}});
  expect_values("log2", {{0.5, -1},
                         {1024, 10},
                         {0, -inf},
                         {inf, inf},
                         {3, f64(0x3ff95c01a39fbd68)},
                         {DBL_MIN, -1022},
                         {DBL_MAX, 1024},
                         {0x1p-1074, -1074}});
  // For small arguments the result is x - x^2/2, which the bits show. At 2^-40 the correction is
  // 2^-81, and doubles just below 2^-40 are 2^-93 apart, so the result lies 2^12 = 0x1000 steps
  // below 0x3d70000000000000. The argument 0xbfefffffffffffff makes 1 + x equal to 2^-53, and the
  // result is -53 ln 2.
  expect_values("log1p", {{0, 0},
                          {-0.0, -0.0},
                          {1, f64(0x3fe62e42fefa39ef)},
                          {3, f64(0x3ff62e42fefa39ef)},
                          {-0.75, f64(0xbff62e42fefa39ef)},
                          {0x1p-40, f64(0x3d6ffffffffff000)},
                          {0x1p-1074, 0x1p-1074},
                          {-0.5, f64(0xbfe62e42fefa39ef)},
                          {1e-300, 1e-300},
                          {0x1p-31, f64(0x3dffffffffe00000)},
                          {-0x1p-31, f64(0xbe00000000100000)},
                          {0x1p-32, f64(0x3deffffffff00000)},
                          {-0x1p-40, f64(0xbd70000000000800)},
                          {f64(0xbfefffffffffffff), f64(0xc0425e4f7b2737fa)},
                          {f64(0x7f3ffffffffff000), f64(0x4085f143c6bd09cc)}});
}

TEST(log, NativeFloatValues) {
  // The native kernels treat special arguments as ordinary bits, and these rows fix what comes
  // out. Zero is read as exponent -127 and gives -127 ln 2, infinity gives 128 ln 2. A sign bit
  // shifts the exponent: -1 gives -256 ln 2, and -0 gives 129 ln 2, which is -127 - 256 wrapped
  // around by 512.
  expect_values("logf_native", {{0.75, f32(0xbe935bc4)},
                                {0, f32(0xc2b00f34)},
                                {-0.0, f32(0x42b2d4fc)},
                                {-1, f32(0xc3317218)},
                                {inf, f32(0x42b17218)},
                                {f32(0x7fc00000), f32(0x42b241a0)}});
  expect_values("log10f_native", {{0.75, f32(0xbdffe21e)},
                                  {FLT_MIN, f32(0xc217b819)},
                                  {-0.5, f32(0x4299867a)},
                                  {f32(0x7fa00000), f32(0x421a83d6)}});
  expect_values(
      "log2f_native",
      {{0.75, f32(0xbed481a8)}, {0, -127}, {-inf, -128}, {f32(0xffc00000), f32(0xc2fed482)}});
  // The arguments -1 and -2 give what logf_native gives for 0 and -1, the values of 1 + x.
  // 0x7f2aaaaa and 0x7f2aaaab are neighbours near two thirds of 2^128, and the finite results stop
  // between them.
  expect_values("log1pf_native", {{0.75, f32(0x3f0f42c4)},
                                  {2, f32(0x3f8c9e63)},
                                  {-0.0, -0.0},
                                  {-1, f32(0xc2b00f34)},
                                  {-2, f32(0xc3317218)},
                                  {f32(0x7f2aaaaa), f32(0x42b0a283)},
                                  {f32(0x7f2aaaab), -inf},
                                  {inf, quiet_nan}});
}

TEST(log, NativeDoubleValues) {
  // In double a sign bit adds 2048 to the exponent: -1 gives 2048 ln 2 and -inf gives (1024 +
  // 2048) ln 2. Zero gives -1023 ln 2.
  expect_values("log_native", {{2, f64(0x3fe62e42fefa39ef)},
                               {0, f64(0xc08628b76e3a7b61)},
                               {-1, f64(0x40962e42fefa39ef)},
                               {-inf, f64(0x40a0a2b23f3bab73)}});
  expect_values("log10_native",
                {{DBL_MAX, f64(0x40734413509f79ff)}, {-0.0, f64(0x407348e45573a1dd)}});
  // The subnormal 2^-1074 is read with exponent -1023 and not scaled first, so its result is that
  // of a zero. The argument -2 gives 1 + 2048.
  expect_values("log2_native", {{2, 1}, {0x1p-1074, -1023}, {inf, 1024}, {-2, 2049}});
  // Negative zero loses its sign here, unlike in log1pf_native. The argument 0x7f4fffffffffffff is
  // the double right before 2^1014, and the results turn from finite to -inf between the two.
  expect_values("log1p_native", {{0.75, f64(0x3fe1e85f5e7040d8)},
                                 {-0.0, 0},
                                 {0x1p-53, 0x1p-53},
                                 {-1, f64(0xc08628b76e3a7b61)},
                                 {-2, f64(0x40962e42fefa39ef)},
                                 {f64(0x7f4fffffffffffff), f64(0x4085f6cf577cc85e)},
                                 {0x1p1014, -inf},
                                 {DBL_MAX, -inf},
                                 {inf, quiet_nan}});
}

// What the callouts give the exports; on j3 the own kernels agree but for the NaNs' bits.
TEST(log, SpecialValues) {
  for (const char* label : {"logf", "log10f", "log2f", "log", "log10", "log2"}) {
    // One table serves both precisions and three bases because no row depends on the base: the
    // logarithm of 1 is 0 in all of them.
    expect_values(label, {{1, 0},
                          {0, -inf},
                          {-0.0, -inf},
                          {-1, quiet_nan},
                          {-inf, quiet_nan},
                          {inf, inf},
                          {quiet_nan, quiet_nan}});
  }
  for (const char* label : {"log1pf", "log1p"}) {
    expect_values(
        label,
        {{-1, -inf}, {-2, quiet_nan}, {-inf, quiet_nan}, {inf, inf}, {quiet_nan, quiet_nan}});
  }
  for (const char* label : {"asinhf", "asinh"}) {
    expect_values(label, {{inf, inf}, {-inf, -inf}, {quiet_nan, quiet_nan}});
  }
  for (const char* label : {"acoshf", "acosh"}) {
    expect_values(label, {{inf, inf}, {0.5, quiet_nan}, {quiet_nan, quiet_nan}});
  }
  for (const char* label : {"atanhf", "atanh"}) {
    expect_values(
        label, {{1, inf}, {-1, -inf}, {2, quiet_nan}, {-inf, quiet_nan}, {quiet_nan, quiet_nan}});
  }
}

TEST(log, PolesAndDomainErrorsRaiseTheirFlags) {
  const std::vector<Case> poles_and_negatives = {
      {0, FE_DIVBYZERO}, {-0.0, FE_DIVBYZERO}, {-1, FE_INVALID}};
  for (const char* label : {"logf", "log10f", "log2f", "log", "log10"}) {
    expect_flags(label, poles_and_negatives);
  }
  // The flags of log2 are required only outside width 2 of j3, whose own kernel is checked for its
  // results in Log2OfJ3.
  for (const Only& only : usual_double) {
    expect_flags("log2", poles_and_negatives, only);
  }
  for (const char* label : {"log1pf", "log1p"}) {
    expect_flags(label, {{-1, FE_DIVBYZERO}, {-2, FE_INVALID}});
  }
  // The fast path works on 1 - |x| = 0 and raises these. The callout delivers the pole quietly.
  for (const char* label : {"atanhf", "atanh"}) {
    // The exact set is compared, so FE_DIVBYZERO must be absent even though the result is an
    // infinity.
    expect_only_flags(label, {{1, FE_INVALID | FE_INEXACT}, {-1, FE_INVALID | FE_INEXACT}});
  }
}

TEST(log, Log2OfJ3) {
  // A NaN with all its bits set. The j3 kernel gives it for negative arguments and also in place
  // of a NaN argument, whose payload 1 is therefore lost.
  constexpr double all_ones = f64(0xffffffffffffffff);
  expect_values("log2", {{-1, all_ones}, {-inf, all_ones}, {f64(0x7ff8000000000001), all_ones}},
                j3_double2);
  // An ordinary lane stands beside a pole, so the handling of the zero must leave the other result
  // untouched.
  expect_lanes("log2", {{3, f64(0x3ff95c01a39fbd68)}, {-0.0, -inf}}, {"j3"});
}

// ---- Their callouts, most of whose paths no export reaches

TEST(log, CalloutStatuses) {
  for (const Callout& callout : std::vector<Callout>{
           __ocl_quib_sln_cout_rare, __ocl_quib_slog10_cout_rare, __ocl_quib_slog2_cout_rare,
           __ocl_quib_dln_cout_rare, __ocl_quib_dlog10_cout_rare, __ocl_quib_dlog2_cout_rare}) {
    // The pole reports a singularity and negative arguments a domain error, whereas infinity and
    // NaN pass as ordinary results. Ordinary arguments such as 1 are computed too, which lets the
    // tests below sample these callouts freely.
    expect_callout(callout, {{-0.0, -inf, cout_singularity},
                             {-1, quiet_nan, cout_domain},
                             {-inf, quiet_nan, cout_domain},
                             {inf, inf, cout_ok},
                             {quiet_nan, quiet_nan, cout_ok},
                             {1, 0, cout_ok}});
  }
  // At 2^-25 the result is 0, the logarithm of 1 + x after rounding to float, and not the
  // argument. So this callout cannot stand in for log1p near zero; the exports send it huge
  // arguments. The NaN 0x7fa00000 gets its quiet bit and becomes 0x7fe00000.
  expect_callout(__ocl_quib_slog1p_cout_rare, {{1, f32(0x3f317218), cout_ok},
                                               {FLT_MAX, f32(0x42b17218), cout_ok},
                                               {-1, -inf, cout_singularity},
                                               {-2, f32(0xffc00000), cout_domain},
                                               {f32(0x7fa00000), f32(0x7fe00000), cout_ok},
                                               {0x1p-25, 0, cout_ok}});
  // The double callout has the same limit: 1 + 2^-60 rounds to 1, so the result is 0.
  expect_callout(__ocl_quib_dlog1p_cout_rare, {{-1, -inf, cout_singularity},
                                               {-2, f64(0xfff8000000000000), cout_domain},
                                               {-0.5, f64(0xbfe62e42fefa39ef), cout_ok},
                                               {DBL_MAX, f64(0x40862e42fefa39ef), cout_ok},
                                               {0x1p-60, 0, cout_ok}});
}

TEST(log, CalloutValues) {
  // 1.5 and 0.75 lie on either side of 1, while 1 + 2^-8 is so close to it that the result is
  // small and an absolute error would be large in relation.
  expect_callout(__ocl_quib_sln_cout_rare, {{1.5, f32(0x3ecf991f), cout_ok},
                                            {0.75, f32(0xbe934b11), cout_ok},
                                            {1 + 0x1p-8, f32(0x3b7f8055), cout_ok}});
  expect_callout(
      __ocl_quib_slog10_cout_rare,
      {{1.5, f32(0x3e345144), cout_ok}, {100, 2, cout_ok}, {1 + 0x1p-8, f32(0x3added00), cout_ok}});
  expect_callout(__ocl_quib_slog2_cout_rare, {{1.5, f32(0x3f15c01c), cout_ok},
                                              {10, f32(0x40549a79), cout_ok},
                                              {1 + 0x1p-8, f32(0x3bb84e00), cout_ok}});
  // At 10 the callout ends in 516 and the export in DoubleValues in 515, one unit less. The
  // callout is a separate computation, so its expected bits cannot be copied from the export's
  // rows.
  expect_callout(__ocl_quib_dln_cout_rare, {{1.5, f64(0x3fd9f323ecbf984c), cout_ok},
                                            {0.75, f64(0xbfd269621134db92), cout_ok},
                                            {10, f64(0x40026bb1bbb55516), cout_ok},
                                            {1 + 0x1p-10, f64(0x3f4ffc00aa8ab110), cout_ok}});
  // 1e300 is not exactly a power of ten as a double, yet its logarithm must round to 300 exactly.
  expect_callout(__ocl_quib_dlog10_cout_rare, {{1.5, f64(0x3fc68a288b60b7fc), cout_ok},
                                               {1e300, 300, cout_ok},
                                               {1 + 0x1p-10, f64(0x3f3bc80239e5b560), cout_ok}});
  expect_callout(__ocl_quib_dlog2_cout_rare, {{1.5, f64(0x3fe2b803473f7ad1), cout_ok},
                                              {0.75, f64(0xbfda8ff971810a5e), cout_ok},
                                              {1024, 10, cout_ok},
                                              {10, f64(0x400a934f0979a371), cout_ok},
                                              {1 + 0x1p-20, f64(0x3eb71546ac814f86), cout_ok},
                                              {1 + 0x1p-10, f64(0x3f5712653743f454), cout_ok}});
}

TEST(log, CalloutsAreCompleteLogarithms) {
  // The three samplers cover the surroundings of 1 on both sides, the neighbourhood of 1 itself,
  // where the result goes to zero and a bound in ulps is hardest to keep, and the whole range of
  // exponents.
  for (const Sampler& x : {uniform(0.5, 2), near(1), logarithmic(1e-40, 1e38)}) {
    expect_callout_within(__ocl_quib_sln_cout_rare, "logf", ulps(1.5), {x});
    expect_callout_within(__ocl_quib_dln_cout_rare, "log", ulps(0.55), {x});
    expect_callout_within(__ocl_quib_dlog10_cout_rare, "log10", ulps(0.55), {x});
    expect_callout_within(__ocl_quib_dlog2_cout_rare, "log2", ulps(0.55), {x});
  }
  // The float subnormals get a range of their own, so that a callout which failed to scale them up
  // could not hide among ordinary samples.
  const Sampler subnormal = logarithmic(0x1p-149, FLT_MIN);
  expect_callout_within(__ocl_quib_sln_cout_rare, "logf", ulps(1.5), {subnormal});
  expect_callout_within(__ocl_quib_slog10_cout_rare, "log10f", ulps(0.55), {subnormal});
  expect_callout_within(__ocl_quib_slog2_cout_rare, "log2f", ulps(1.52), {subnormal});
  // The huge arguments that the exports of log1p send.
  expect_callout_within(__ocl_quib_slog1p_cout_rare, "log1pf", ulps(1),
                        {logarithmic(0x1p118, FLT_MAX)});
  // The lower end is the double 0x7f3ffffffffff000, the last argument of log1p in DoubleValues.
  expect_callout_within(__ocl_quib_dlog1p_cout_rare, "log1p", ulps(0.55),
                        {logarithmic(0x1.ffffffffffp1012, DBL_MAX)});
  // For double the subnormals start at 2^-1074, far below the 1e-40 where the first loop stops.
  const Sampler double_subnormal = logarithmic(0x1p-1074, DBL_MIN);
  expect_callout_within(__ocl_quib_dln_cout_rare, "log", ulps(0.55), {double_subnormal});
  expect_callout_within(__ocl_quib_dlog10_cout_rare, "log10", ulps(0.55), {double_subnormal});
  expect_callout_within(__ocl_quib_dlog2_cout_rare, "log2", ulps(0.55), {double_subnormal});
}

// ---- Inverse hyperbolic functions

TEST(log, InverseHyperbolicValues) {
  // Odd functions keep the sign of a zero, and acosh meets its zero through the callout.
  expect_values_in(usual_float, "asinhf", {{-0.0, -0.0}, {-1, f32(0xbf61a1b3)}});
  // atanhf and atanh run without a restriction on the place, unlike asinh and acosh, for which j3
  // has other kernels at one width.
  expect_values("atanhf", {{-0.0, -0.0}, {-0.5, f32(0xbf0c9f54)}});
  expect_values_in(usual_double, "asinh", {{-0.0, -0.0}, {0x1p-1074, 0x1p-1074}});
  expect_values("atanh", {{-0.0, -0.0}, {-0.5, f64(0xbfe193ea7aad030a)}, {0x1p-1074, 0x1p-1074}});
  for (const char* label : {"acoshf", "acosh"}) {
    expect_values(label, {{1, 0}, {-0.0, quiet_nan}, {-inf, quiet_nan}});
  }
  // 1073741760 is the float right before 2^30, and both give the same bits. So large an asinh is
  // ln 2x, here 31 ln 2 = 21.4876. At FLT_MAX, 2x would overflow a float, but the result is the
  // finite 129 ln 2.
  expect_values_in(usual_float, "asinhf",
                   {{1, f32(0x3f61a1b3)},
                    {0.0625, f32(0x3d7fd567)},
                    {0x1p-149, 0x1p-149},
                    {1073741760, f32(0x41abe687)},
                    {0x1p30, f32(0x41abe687)},
                    {FLT_MAX, f32(0x42b2d4fc)}});
  // Just above 1 acosh behaves like the square root of 2(x - 1): for x = 1 + 2^-23 that is 2^-11,
  // and the expected bits are one step below it. At 2^30 and FLT_MAX the bits equal those of
  // asinhf, because both functions have become ln 2x.
  expect_values_in(
      usual_float, "acoshf",
      {{f32(0x3f800001), f32(0x39ffffff)}, {0x1p30, f32(0x41abe687)}, {FLT_MAX, f32(0x42b2d4fc)}});
  // The float before 1 is 1 - 2^-24, where atanh is half of ln 2^25, about 8.664. It is the
  // largest finite result the function has in float.
  expect_values("atanhf",
                {{0.5, f32(0x3f0c9f54)}, {f32(0x3f7fffff), f32(0x410aa123)}, {0x1p-149, 0x1p-149}});
  expect_values_in(usual_double, "asinh",
                   {{1, f64(0x3fec34366179d426)},
                    {0x1p-9, f64(0x3f5ffffeaaaad111)},
                    {0x1p30, f64(0x40357cd0e7026820)},
                    {DBL_MAX, f64(0x408633ce8fb9f87d)}});
  expect_values_in(usual_double, "acosh",
                   {{10, f64(0x4007f21ed1ce05d4)},
                    {0x1p30, f64(0x40357cd0e7026820)},
                    {DBL_MAX, f64(0x408633ce8fb9f87d)}});
  // The next term of the series is x^3/3, at 2^-31 less than half a unit in the last place, so the
  // argument itself is the result.
  expect_values("atanh", {{0.5, f64(0x3fe193ea7aad030a)},
                          {f64(0x3fefffffffffffff), f64(0x4032b708872320e2)},
                          {0x1p-31, 0x1p-31},
                          {0x1p-32, 0x1p-32}});
}

TEST(log, NativeInverseHyperbolicValues) {
  // The rounding is much looser than in the full version: at 0.0625 the result is 0x67 = 103 units
  // below asinhf's 0x3d7fd567. At an infinity the default NaN 0xffc00000 comes out with the
  // argument's sign applied, so -inf gives the positive one. A NaN argument can even give a
  // number, here about 110.6.
  expect_values_in(usual_float, "asinhf_native",
                   {{0.0625, f32(0x3d7fd500)},
                    {f32(0x3d800001), f32(0x3d7fd504)},
                    {1, f32(0x3f61a094)},
                    {-2, f32(0xbfb8c90a)},
                    {inf, f32(0xffc00000)},
                    {-inf, f32(0x7fc00000)},
                    {f32(0x7fc00000), f32(0x42dd3b4f)}});
  expect_values_in(usual_float, "acoshf_native",
                   {{2, f32(0x3fa89166)},
                    {FLT_MAX, f32(0x42b2d4fc)},
                    {-1, quiet_nan},
                    {f32(0xffc00000), f32(0xc285a8e1)}});
  // Beyond 1 the result is a finite number and no NaN, for instance -128 ln 2 at 2^30. NaN
  // arguments do stay NaNs: 0x7f800001 gets its quiet bit, and 0xffffffff loses its sign.
  expect_values("atanhf_native", {{0.0625, f32(0x3d80297f)},
                                  {0.75, f32(0x3f79137a)},
                                  {1, quiet_nan},
                                  {2, f32(0xc2b058db)},
                                  {0x1p30, f32(0xc2b17218)},
                                  {f32(0x7f800001), f32(0x7fc00001)},
                                  {f32(0xffffffff), f32(0x7fffffff)}});
  // For 0.75 the square root of 1 + x^2 is 1.25, so the result is ln(0.75 + 1.25), exactly the
  // double nearest ln 2.
  expect_values_in(usual_double, "asinh_native",
                   {{0x1p-9, f64(0x3f5ffffeaaaad111)},
                    {0.75, f64(0x3fe62e42fefa39ef)},
                    {-inf, f64(0x7ff8000000000000)},
                    {f64(0x7ff4000000000000), f64(0x7ffc000000000000)}});
  expect_values_in(usual_double, "acosh_native",
                   {{0x1p30, f64(0x40357cd0e7026820)}, {0.5, quiet_nan}, {inf, quiet_nan}});
  expect_values("atanh_native", {{0x1p-9, f64(0x3f60000155558887)},
                                 {0.75, f64(0x3fef2272ae325a5b)},
                                 {-1, quiet_nan},
                                 {f64(0x7ff0000000000001), f64(0x7ff8000000000001)},
                                 {f64(0xffffffffffffffff), f64(0x7fffffffffffffff)}});
}

// The kernel makes 0 times an infinite estimate of 1 / sqrt 0 there. Its neighbours below 1 keep
// their NaN, and a lane of 1 leaves the others alone.
TEST(log, NativeAcoshOfOneIsZero) {
  expect_values("acoshf_native", {{1, 0}, {f32(0x3f7fffff), quiet_nan}, {-1, quiet_nan}});
  expect_values("acosh_native", {{1, 0}, {f64(0x3fefffffffffffff), quiet_nan}, {-1, quiet_nan}});
  // Four floats and two doubles are the sizes for which j3 has its own kernels, so these vectors
  // go to j1 and j2 only. The 0.5 beside the 1 must still give a NaN, which a correction applied
  // to the whole vector would wipe out.
  expect_lanes("acoshf_native",
               {{1, 0}, {2, f32(0x3fa89166)}, {0.5, quiet_nan}, {0x1p30, f32(0x41abe687)}},
               before_j3.tiers);
  expect_lanes("acosh_native", {{0x1p30, f64(0x40357cd0e7026820)}, {1, 0}}, before_j3.tiers);
}

TEST(log, InverseHyperbolicsOfJ3) {
  // On j3 the full and the native version must give the same bits at these widths, so each table
  // is run for both.
  for (const std::string grade : {"", "_native"}) {
    // The NaN 0x7fa00000 returns unchanged, still without its quiet bit.
    expect_values("asinhf" + grade,
                  {{0.5, f32(0x3ef66165)},
                   {2, f32(0x3fb8c90c)},
                   {10, f32(0x403fe2e2)},
                   {0x1p-28, 0x1p-28},
                   {1e19F, f32(0x4231c4e0)},
                   {f32(0x7fa00000), f32(0x7fa00000)}},
                  j3_float4);
    // An argument below 1 gives the NaN 0x7fffffff in float, while the double kernel below gives
    // 0xfff8000000000000. At 1.25 the result is ln(1.25 + 0.75) = ln 2.
    expect_values("acoshf" + grade,
                  {{1.25, f32(0x3f317218)},
                   {1.5, f32(0x3f766165)},
                   {2, f32(0x3fa89214)},
                   {FLT_MAX, f32(0x42b2d4fc)},
                   {-0.0, f32(0x7fffffff)},
                   {0.5, f32(0x7fffffff)},
                   {inf, inf}},
                  j3_float4);
    // asinh of 1 ends in 427 here and in 426 in the rows of usual_double, which is why each table
    // names its places.
    expect_values("asinh" + grade,
                  {{0.5, f64(0x3fdecc2caec5160a)},
                   {1, f64(0x3fec34366179d427)},
                   {2, f64(0x3ff719218313d087)},
                   {DBL_MAX, f64(0x408633ce8fb9f87d)},
                   {-inf, -inf}},
                  j3_double2);
    expect_values("acosh" + grade,
                  {{1.25, f64(0x3fe62e42fefa39ef)},
                   {1.5, f64(0x3feecc2caec5160c)},
                   {2, f64(0x3ff5124271980434)},
                   {0.5, f64(0xfff8000000000000)},
                   {-inf, f64(0xfff8000000000000)}},
                  j3_double2);
    expect_lanes("asinh" + grade, {{0.5, f64(0x3fdecc2caec5160a)}, {2, f64(0x3ff719218313d087)}},
                 {"j3"});
    expect_values("acoshf" + grade, {{1, 0}, {f32(0x7fa00000), f32(0x7fa00000)}}, j3_float4);
    expect_values("asinh" + grade, {{0x1p-30, 0x1p-30}}, j3_double2);
    expect_values("acosh" + grade, {{1, 0}, {10, f64(0x4007f21ed1ce05d4)}}, j3_double2);
  }
}

float correctly_rounded(int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), float x) {
  // The function is evaluated in place at 100 bits and the result then rounded to float. The 76
  // bits to spare make it practically certain that the first rounding does not change the second.
  Mpfr value(x, 100);
  function(value, value, MPFR_RNDN);
  return mpfr_get_flt(value, MPFR_RNDN);
}

// One lane outside the range sends every lane to the scalar function, which rounds once from a
// double. At these arguments the float path rounds the other way.
TEST(log, J3Float4ChoosesItsPathForTheWholeVector) {
  for (const std::string grade : {"", "_native"}) {
    const float x = 0x1.9999bp+0F;
    // Here x is about 1.6, and the correctly rounded result is expected although the float path
    // alone would miss it. The rows with only an argument are there to fill the vector.
    expect_lanes("asinhf" + grade,
                 {{x, correctly_rounded(mpfr_asinh, x)}, {-x}, {1, f32(0x3f61a1b3)}, {3}}, {"j3"});
    const float y = 0x1.9999a6p+0F;
    expect_lanes("acoshf" + grade,
                 {{y, correctly_rounded(mpfr_acosh, y)}, {2}, {1.5, f32(0x3f766165)}, {3}}, {"j3"});
  }
}

// 0x3ff800007fffffff is the last argument of the series, so 1.5 + 2^-21 takes the logarithm.
TEST(log, J3AcoshLeavesItsSeriesAtTheBoundsBits) {
  // Calls the logarithm kernel directly and takes its lane 0, as a reference for the path that
  // bypasses the choice made in __quib_acosh_sd.
  const auto by_logarithm = [](double x) { return bits(acosh_away_from_one(F64(x))[0]); };
  // The bits are 0x3ff8000080000000, since 2^-21 is bit 31 of the fraction. That is the very next
  // double after 0x3ff800007fffffff, so the two arguments enclose the bound with nothing between
  // them.
  const double first_by_logarithm = 1.5 + 0x1p-21;
  const double last_by_series = f64(0x3ff800007fffffff);
  EXPECT_EQ(bits(__quib_acosh_sd(first_by_logarithm)), by_logarithm(first_by_logarithm));
  // The two methods must differ in their bits at this argument; if they agreed, the test could not
  // tell which one was used.
  EXPECT_NE(bits(__quib_acosh_sd(last_by_series)), by_logarithm(last_by_series));
}

TEST(log, InverseHyperbolicCallouts) {
  for (const Callout& asinh :
       std::vector<Callout>{__ocl_quib_sasinh_cout_rare, __ocl_quib_dasinh_cout_rare}) {
    expect_callout(asinh, {{-inf, -inf, cout_ok}, {quiet_nan, quiet_nan, cout_ok}});
  }
  for (const Callout& acosh :
       std::vector<Callout>{__ocl_quib_sacosh_cout_rare, __ocl_quib_dacosh_cout_rare}) {
    // At 1 the result is an ordinary zero with status cout_ok, and only arguments below 1 are
    // domain errors.
    expect_callout(acosh, {{1, 0, cout_ok},
                           {inf, inf, cout_ok},
                           {0.5, quiet_nan, cout_domain},
                           {quiet_nan, quiet_nan, cout_ok}});
  }
  for (const Callout& atanh :
       std::vector<Callout>{__ocl_quib_satanh_cout_rare, __ocl_quib_datanh_cout_rare}) {
    // The pole at -1 is reported as a singularity, and an infinity lies outside the domain.
    expect_callout(atanh, {{-1, -inf, cout_singularity},
                           {inf, quiet_nan, cout_domain},
                           {quiet_nan, quiet_nan, cout_ok}});
  }
  // These go through the exports, to see the domain status of a callout arrive as a floating-point
  // flag.
  expect_flags("acosh", {{0.5, FE_INVALID}});
  expect_flags("atanhf", {{2, FE_INVALID}});
}

// ---- Width 3

// Its spare lane is filled with 0.75, or with 2 for acosh, so that it never needs the callout.
TEST(log, TheSpareLaneHoldsTheResultOfItsFill) {
  // For all but acosh the expected bits are those of 0.75: asinhf_native gives ln 2 = 0x3f317218
  // there, and logf_native has the same 0xbe935bc4 as in NativeFloatValues. acoshf_native has its
  // value at 2.
  const std::pair<const char*, Number> natives[] = {
      {"logf_native", f32(0xbe935bc4)},          {"log10f_native", f32(0xbdffe21e)},
      {"log2f_native", f32(0xbed481a8)},         {"log1pf_native", f32(0x3f0f42c4)},
      {"asinhf_native", f32(0x3f317218)},        {"acoshf_native", f32(0x3fa89166)},
      {"atanhf_native", f32(0x3f79137a)},        {"log1p_native", f64(0x3fe1e85f5e7040d8)},
      {"asinh_native", f64(0x3fe62e42fefa39ef)}, {"atanh_native", f64(0x3fef2272ae325a5b)}};
  for (const auto& [label, expected] : natives) {
    const Operation& op = operation(label);
    Caller caller(op, "j1", 3);
    caller(std::vector<Arguments>(3));
    // Result 3 belongs to the lane after the three passed in, so it depends on the fill alone.
    EXPECT_EQ(caller.result(3)[0], expected.as(op.results[0])) << label;
  }
  for (const char* label : {"acoshf", "acosh"}) {
    const Operation& op = operation(label);
    Caller caller(op, "j1", 3);
    caller(std::vector<Arguments>(3));
    // A tolerance of 1e-6 suits float and double alike, and the point is just that the lane holds
    // acosh 2, about 1.317, and no NaN.
    EXPECT_NEAR(value_of(op.results[0], caller.result(3)[0]), std::acosh(2.0L), 1e-6) << label;
  }
}

// ---- Tables

// The fields of an entry, bit for bit.
template <class Entry, Floating... T>
bool holds(const Entry& entry, T... fields) {
  // The entry is reinterpreted as an array of words, one for each field. All fields must therefore
  // have the same type, in storage order and without padding, and an entry of another size does
  // not compile. Comparing words also distinguishes -0.0 from 0.0.
  const std::array expected = {bits(fields)...};
  return std::bit_cast<decltype(expected)>(entry) == expected;
}

TEST(log, ReciprocalLogarithmTables) {
  struct Row {
    int reciprocal;
    double ln, log10, log2;
  };
  // Entry r - 512 is -ln(r / 512) up to r = 724 and -ln(r / 1024) from 725 on. The change is at
  // the square root of 2: 724 / 512 is 1.4141 and 725 / 512 is 1.4160. This keeps the entries
  // small on both sides, about -0.3465 and 0.3453 at the change. The two ends are zeros whose
  // signs differ between the tables, and the comparison includes them.
  for (const auto& [r, ln, log10, log2] : std::vector<Row>{
           {512, -0.0, 0.0, 0.0},
           {513, f64(0xbf5ff802a9ab10e6), f64(0xbf4bc48a867884b7), f64(0xbf670f83ff0a7565)},
           {683, f64(0xbfd27161913f853d), f64(0xbfc004f0857edc5c), f64(0xbfda9b835c98c70a)},
           {724, f64(0xbfd62c82f2b9c795), f64(0xbfc3428e2540096d), f64(0xbfdffd799a83ff9b)},
           {725, f64(0x3fd61965cdb02c1f), f64(0x3fc331f403985097), f64(0x3fdfe1e649bb6335)},
           {1023, f64(0x3f50020055655889), f64(0x3f3bcef518e29612), f64(0x3f57182a894b69c6)},
           {1024, 0.0, -0.0, -0.0}}) {
    EXPECT_TRUE(holds(reciprocal_ln_table[r - 512], ln)) << r;
    EXPECT_TRUE(holds(reciprocal_log10_table[r - 512], log10)) << r;
    EXPECT_TRUE(holds(reciprocal_log2_table[r - 512], log2)) << r;
  }
}

TEST(log, TableEntries) {
  // Each entry is a high and a low part that belong together. Entry 0 stands for -126 ln 2 and
  // entry 128 for -127 ln 2.
  EXPECT_TRUE(holds(biased_float_logarithms[0], f32(0xc2aeac38), f32(0xb93cbf08)));
  EXPECT_TRUE(holds(biased_float_logarithms[128], f32(0xc2b00f1c), f32(0xb93e3e84)));
  // In double entry 0 stands for -1022 ln 2 and entry 512 for -1023 ln 2.
  EXPECT_TRUE(holds(biased_double_logarithms[0], f64(0xc086232bdd7a8300), f64(0xbe1ce91eef3fb100)));
  EXPECT_TRUE(holds(biased_double_logarithms[1], f64(0xc086232fdc7ad828), f64(0xbe1cefcffda73b6a)));
  EXPECT_TRUE(
      holds(biased_double_logarithms[512], f64(0xc08628b76e3a4180), f64(0xbe1cf05cd5eed880)));
  // The fields are a factor and the high and low parts of minus its logarithm. Entry 1 has the
  // factor 0.984375 and the high part 0.01575, and entry 64 has the factor 0.5 and ln 2.
  EXPECT_TRUE(holds(_drudLnHATab[0], 1.0F, 0.0F, 0.0F));
  EXPECT_TRUE(holds(_drudLnHATab[1], f32(0x3f7c0000), f32(0x3c810000), f32(0x35acb127)));
  EXPECT_TRUE(holds(_drudLnHATab[3], f32(0x3f740000), f32(0x3d44c000), f32(0xb7d57ad8)));
  EXPECT_TRUE(holds(_drudLnHATab[64], f32(0x3f000000), f32(0x3f317200), f32(0x35bfbe8e)));
  // The factor here also contains the change of base, scaled by 256: 0.984375 * 256 * log10 e =
  // 109.44 for entry 1. The high part of entry 64 is log10 2.
  EXPECT_TRUE(
      holds(float_log10::_drudLgHATab[1], f32(0x42dae290), f32(0x3be00000), f32(0x366a02b9)));
  EXPECT_TRUE(
      holds(float_log10::_drudLgHATab[3], f32(0x42d3efb0), f32(0x3cab0000), f32(0xb7c85b7f)));
  EXPECT_TRUE(
      holds(float_log10::_drudLgHATab[64], f32(0x425e5c00), f32(0x3e9a2080), f32(0x355427de)));
  // The same scheme with log2 e gives 0.984375 * 369.33 = 363.56. Entry 64 has the logarithm 1,
  // which needs no low part.
  EXPECT_TRUE(
      holds(float_log2::_drudLgHATab[1], f32(0x43b5c797), f32(0x3cba0000), f32(0x377ba188)));
  EXPECT_TRUE(
      holds(float_log2::_drudLgHATab[3], f32(0x43b05e9a), f32(0x3d87c000), f32(0x37d31a33)));
  EXPECT_TRUE(
      holds(float_log2::_drudLgHATab[64], f32(0x4338aa40), f32(0x3f800000), f32(0x00000000)));
  EXPECT_TRUE(holds(_kezdLnHATab[1], f64(0x3fef800000000000), f64(0x3f90205658a00000),
                    f64(0xbd894f716c1b8bdf)));
  EXPECT_TRUE(holds(_kezdLnHATab[64], f64(0x3fe0000000000000), f64(0x3fe62e42fefa3800),
                    f64(0x3d2ef35793c76730)));
  EXPECT_TRUE(holds(double_log10::_drudLgHATab[1], f64(0x3fdb510000000000), f64(0x3f7c03a80b000000),
                    f64(0xbd7a1fac7d2ae08e)));
  EXPECT_TRUE(holds(double_log10::_drudLgHATab[64], f64(0x3fcbc00000000000),
                    f64(0x3fd34413509f8000), f64(0xbd380433b83b532a)));
  // a repeats in the base-10 and the float tables, whose factors are multiples of 2^-7.
  for (const int k : {34, 39, 43, 47, 50, 52, 55, 57, 59, 61, 63}) {
    EXPECT_TRUE(holds(_drudLnHATab[k], _drudLnHATab[k - 1].factor, _drudLnHATab[k - 1].hi,
                      _drudLnHATab[k - 1].lo))
        << k;
    // The double table has finer factors, so its neighbouring entries stay apart at these same
    // indices.
    EXPECT_NE(bits(_kezdLnHATab[k].factor), bits(_kezdLnHATab[k - 1].factor)) << k;
  }

  // Entry j approximates the reciprocal of the middle of its interval, 1 + (j + 0.5) / 256. For j
  // = 0 that is 1 / 1.00195, stored as 0.998046875, and for j = 255 it is just above 0.5.
  EXPECT_EQ(bits(__libm_rcp_table_256[0]), 0x3f7f8000U);
  EXPECT_EQ(bits(__libm_rcp_table_256[1]), 0x3f7e8000U);
  EXPECT_EQ(bits(__libm_rcp_table_256[2]), 0x3f7d8000U);
  EXPECT_EQ(bits(__libm_rcp_table_256[3]), 0x3f7c8000U);
  EXPECT_EQ(__libm_rcp_table_256[128], 0.666015625F);
  EXPECT_EQ(__libm_rcp_table_256[255], 0.50048828125F);
  // The low part comes first in these pairs. The high part of entry 0 is about 0.00282, minus the
  // base-2 logarithm of reciprocal 0.
  EXPECT_TRUE(holds(__libm_log2_table_256[0], f64(0x3e1485cbfb44c3b7), f64(0x3f671b0e00000000)));
  EXPECT_TRUE(holds(__libm_log2_table_256[255], f64(0x3e99ac8bc0babe05), f64(0x3feff47600000000)));

  // Entry j belongs to 1 + j / 128 and holds its base-2 logarithm in two parts, followed by its
  // reciprocal. Entry 64 is for 1.5, with 0.585 and 2/3, and entry 128 closes the range at 2.
  EXPECT_TRUE(holds(log2_sse41::Table[0], 0.0, 0.0, 1.0));
  EXPECT_TRUE(holds(log2_sse41::Table[64], f64(0x3fe2b803473f8000), f64(0xbd44bc302ffa76fb),
                    f64(0x3fe5555555555555)));
  EXPECT_TRUE(holds(log2_sse41::Table[128], 1.0, 0.0, 0.5));

  // The fields are the coefficients of m^3, m, m^2 and 1, in that order. Row 0 is the Taylor cubic
  // of ln about 1, multiplied out: m^3/3 - 3m^2/2 + 3m - 11/6.
  EXPECT_TRUE(
      holds(__quib_sp_inv_hyp_T[0], f64(0x3fd5555555555555), 3.0, -1.5, f64(0xbffd555555555555)));
  // The last row is the Taylor cubic about 2: the leading coefficient is 1/24 and the constant ln
  // 2 - 11/6, about -1.1402.
  EXPECT_TRUE(holds(__quib_sp_inv_hyp_T[255], f64(0x3fa5555555555555), 1.5, -0.375,
                    f64(0xbff23e33d5d8385e)));
}

// Each row of the j3 scalar logarithm is a cubic on its 1/256 of the binade, evaluated here
// exactly. The Taylor cubics at the ends lose up to (1/256)^4 / 4 and, a little over, (1/512)^4
// / 4.
TEST(log, CubicsOfTheJ3ScalarLogarithm) {
  for (int j = 0; j < 256; ++j) {
    // Row 0 reaches 1/256 from its centre, which gives 2^-32 / 4 = 2^-34. Row 255 is centred at 2,
    // so its relative distance is at most 1/512 and the loss 2^-38, about 3.64e-12. The rows
    // between them are held to a limit smaller than either.
    const double bound = j == 0 ? 0x1p-34 : j == 255 ? 3.65e-12 : 6.1e-13;
    const auto& [c3, c1, c2, c0] = __quib_sp_inv_hyp_T[j];
    Wide largest = 0;
    for (int i = 0; i <= 64; ++i) {
      // The 65 points include both ends of the row, so i = 64 is also the first point of the next
      // one. Row 128 with i = 32 is tested at m = 1.501953125.
      const double m = 1 + (j + i / 64.0) / 256;
      Mpfr cubic(c3, 200);
      // Horner's scheme takes the coefficients by falling degree, which is not their order in the
      // entry. At 200 bits its rounding is negligible, and the difference from ln is the error of
      // the row itself.
      for (const double c : {c2, c1, c0}) {
        mpfr_mul_d(cubic, cubic, m, MPFR_RNDN);
        mpfr_add_d(cubic, cubic, c, MPFR_RNDN);
      }
      Mpfr ln(m, 200);
      mpfr_log(ln, ln, MPFR_RNDN);
      mpfr_sub(cubic, cubic, ln, MPFR_RNDN);
      largest = std::max(largest, std::fabs(cubic.value()));
    }
    EXPECT_LE(largest, bound) << "row " << j;
  }
}

}  // namespace
}  // namespace quib::test
