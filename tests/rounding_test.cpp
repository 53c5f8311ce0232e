// The catalogue holds these functions to exact results. Here is what it cannot see: which NaN comes
// back, flags, statuses, the spare lane and the other rounding modes.
#include <cmath>

#include "rounding/callouts.h"
#include "support/caller.h"
#include "support/catalogue.h"
#include "support/expect.h"
#include "support/samples.h"

namespace quib::test {
namespace {

// Bit 22, the quiet bit, is clear here and the rest of the significand is not zero, which makes
// this a signalling NaN rather than an infinity.
constexpr float signalling = f32(0xffa00001);
// The same NaN with bit 22 set; the sign and the payload 0x200001 are unchanged.
constexpr float quieted = f32(0xffe00001);
// This one differs from the others in payload, and from the signalling one in sign as well, so the
// result shows which operand it came from.
constexpr float other_nan = f32(0x7fc00002);
constexpr float default_nan = f32(0xffc00000);
constexpr float largest = 0x1.fffffep127F;

// Sets the rounding mode for a scope. The destructor restores rounding to nearest, not the mode
// found on entry, so these scopes must not be nested. It also runs when an ASSERT leaves the test
// early.
class InRoundingMode {
 public:
  explicit InRoundingMode(int mode) { std::fesetround(mode); }
  ~InRoundingMode() { std::fesetround(FE_TONEAREST); }
};

// Returns the full set of flags raised by one call at width 4, so comparing it for equality also
// catches a flag too many.
int flags_of(std::string_view label, const std::string& tier, Arguments lane) {
  Caller caller(operation(label), tier, 4);
  // Cleared after the Caller is built, so that flags raised while preparing it do not count.
  std::feclearexcept(FE_ALL_EXCEPT);
  caller({&lane, 1});
  return std::fetestexcept(FE_ALL_EXCEPT);
}

// ---- Integral and fractional parts

TEST(rounding, TiesAndTheSignOfZero) {
  expect_values("ceilf", {{-0.5, -0.0}, {-1.5, -1}, {0x1p-149, 1}});
  expect_values("floor", {{0.7, 0}, {-0x1p-1074, -1}, {-0.0, -0.0}});
  expect_values("truncf", {{-0.9F, -0.0}, {-2.7F, -2}});
  // 8388607.5 is 2^23 - 0.5, the largest float with a fraction. It is a tie, and the even
  // neighbour is 2^23.
  expect_values("rintf", {{2.5, 2}, {3.5, 4}, {-0.5, -0.0}, {8388607.5, 8388608}});
  // 0x1.fffffep-2 is the float just below 0.5. Adding 0.5 and rounding down would give 1, because
  // the sum itself rounds up to 1.
  expect_values("roundf", {{2.5, 3}, {-3.5, -4}, {0x1.fffffep-2, 0}, {4194304.5, 4194305}});
  expect_values("round", {{0x1.fffffffffffffp-2, 0}, {-4503599627370495.5, -0x1p52}});
  // A row holds x, the fractional part and the integral part. Both parts take the sign of x, so -3
  // leaves -0.0.
  expect_values("modff", {{-2.75, -0.75, -2}, {-3, -0.0, -3}, {-inf, -0.0, -inf}});
  // The fraction is x - floor(x), so -0.3 gives 0.7. For -1e-10 the difference rounds to 1, and
  // the result is held at the largest float below 1. A negative integer leaves +0, unlike in
  // modff; only -0.0 and -inf leave -0.0.
  expect_values("fractf", {{-0.3F, f32(0x3f333333), -1},
                           {-1e-10F, 0x1.fffffep-1, -1},
                           {-0x1p24, 0, -0x1p24},
                           {-0.0, -0.0, -0.0},
                           {-inf, -0.0, -inf}});
}

TEST(rounding, OtherRoundingModes) {
  for (const int mode : {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    // Declared inside the loop, so each mode ends before the next is set.
    const InRoundingMode scope(mode);
    // The direction belongs to the function, not to the mode: 2.25 must go up to 3 even under
    // FE_DOWNWARD.
    expect_values("ceil", {{2.25, 3}, {-2.75, -2}});
    expect_values("floorf", {{2.75, 2}, {-2.25, -3}});
    expect_values("truncf", {{2.75, 2}, {-2.75, -2}});
    expect_values("roundf", {{2.25, 2}, {2.5, 3}, {-2.75, -3}}, {.tiers = {"j3"}});
  }
}

TEST(rounding, NearbyintIsQuietOnJ3) {
  // 2.5 is not an integer, so rounding it is inexact. rintf reports that, and nearbyintf must
  // raise no flag at all for the same argument.
  EXPECT_EQ(flags_of("rintf", "j3", {to_bits(2.5F)}), FE_INEXACT);
  EXPECT_EQ(flags_of("nearbyintf", "j3", {to_bits(2.5F)}), 0);
}

// ---- Second results

// Where C leaves the second result open or an input has no parts, OpenCL C's values: a zero, an
// infinity or a NaN is its own significand with the exponent 0, an infinity is all integral part,
// and a remainder that is a NaN, or x itself for an infinite y, comes with the quotient 0.
TEST(rounding, SecondResultsAtTheEdges) {
  // A NaN comes back quieted, its sign and payload kept.
  const float signalling_float = f32(0xffa00001);
  const float quieted_float = f32(0xffe00001);
  const double signalling_double = f64(0xfff4000000000001);
  // In double the quiet bit is bit 51, which turns 0xfff4 at the top into 0xfffc.
  const double quieted_double = f64(0xfffc000000000001);
  for (const char* label : {"frexpf", "frexp"}) {
    expect_values(label, {{inf, inf, 0}, {-inf, -inf, 0}, {0, 0, 0}, {-0.0, -0.0, 0}});
  }
  expect_values("frexpf", {{signalling_float, quieted_float, 0}});
  expect_values("frexp", {{signalling_double, quieted_double, 0}});
  for (const char* label : {"modff", "modf", "fractf", "fract"}) {
    expect_values(label, {{inf, 0, inf}, {-inf, -0.0, -inf}, {0, 0, 0}, {-0.0, -0.0, -0.0}});
  }
  for (const char* label : {"modff", "fractf"}) {
    expect_values(label, {{signalling_float, quieted_float, quieted_float}});
  }
  for (const char* label : {"modf", "fract"}) {
    expect_values(label, {{signalling_double, quieted_double, quieted_double}});
  }
  for (const char* label : {"remquof", "remquo"}) {
    // A row holds x, y, the remainder and the quotient.
    expect_values(label, {{inf, 2, quiet_nan, 0},
                          {-inf, -0.0, quiet_nan, 0},
                          {5, 0, quiet_nan, 0},
                          {-7, -0.0, quiet_nan, 0},
                          {quiet_nan, 3, quiet_nan, 0},
                          {-3, quiet_nan, quiet_nan, 0},
                          {5, inf, 5, 0},
                          {-0x1p100, -inf, -0x1p100, 0}});
  }
}

// ---- Remainders

TEST(rounding, RemainderByADivisorOfTheLowestBinade) {
  // In units of 2^-149, x is 0x1400008 and y is 0x800003. Two divisors leave 0x400002, just over
  // half of y, which is 0x400001.5, so the nearest quotient is 3 and the remainder is -0x400001.
  // Half of y is not a float: rounded, it would become 0x400002, and the case would pass for a tie
  // with the even quotient 2.
  expect_values("remainderf", {{f32(0x01200004), f32(0x00800003), f32(0x80400001)}});
  expect_values("remquof", {{f32(0x01200004), f32(0x00800003), f32(0x80400001), 3}});
  // The same case in double, in units of 2^-1074: two divisors leave 0x8000000000002, against a
  // half of 0x8000000000001.5.
  const double x = f64(0x0024000000000004);
  const double y = f64(0x0010000000000003);
  expect_values("remainder", {{x, y, f64(0x8008000000000001)}});
  expect_values("remquo", {{x, y, f64(0x8008000000000001), 3}});
}

TEST(rounding, RemaindersOfShortAndLongQuotients) {
  for (const char* fmod : {"fmodf", "fmod"}) {
    // A zero remainder takes the sign of x. In the last row the quotient is near 2^277, yet the
    // remainder is exactly 0, since every finite float is a multiple of 2^-149.
    expect_values(fmod, {{-5.5, 2, -1.5},
                         {-4095, 1, -0.0},
                         {-0x1p26, 1, -0.0},
                         {-4096.75, 1, -0.75},
                         {largest, 0x1p-149, 0}});
  }
  for (const char* remquo : {"remquof", "remquo"}) {
    // Ties go to the even quotient: 5 / -2 is -2.5 and gives -2, which leaves 1, while 7 / 2 is
    // 3.5 and gives 4, which leaves -1. A quotient too long for an int keeps its sign and low
    // bits: -(2^31 + 256) comes back as -256.
    expect_values(remquo, {{5, -2, 1, -2},
                           {7, 2, -1, 4},
                           {-6, 3, -0.0, -2},
                           {8193.5, 1, -0.5, 8194},
                           {8192.5, 1, 0.5, 8192},
                           {-(0x1p31 + 256), 1, -0.0, -256},
                           {0x1p120, -0x1.8p120, -0x1p119, -1}});
  }
}

// No export sends the callouts short quotients, which here are often exact or ties.
TEST(rounding, RemainderCalloutsOfShortQuotients) {
  // Quarters up to 4096 in magnitude over these divisors give quotients up to 8192. An odd number
  // of quarters over 0.5 is a tie.
  const Sampler quarters = multiples(0.25, integers(-16384, 16384));
  const Sampler small = either_sign(one_of({0.5, 0.75, 1, 1.5, 2, 3}));
  for (const auto& [x, y] :
       {std::pair(quarters, small), std::pair(uniform(-1000, 1000), either_sign(uniform(1, 10)))}) {
    expect_callout_within(__ocl_quib_sfmod_cout_rare, "fmodf", exact, {x, y});
    expect_callout_within(__ocl_quib_dfmod_cout_rare, "fmod", exact, {x, y});
    expect_callout_within(__ocl_quib_sremainder_cout_rare, "remainderf", exact, {x, y});
    expect_callout_within(__ocl_quib_dremainder_cout_rare, "remainder", exact, {x, y});
    expect_callout_within(__ocl_quib_sremquo_cout_rare, "remquof", exact, {x, y});
    expect_callout_within(__ocl_quib_dremquo_cout_rare, "remquo", exact, {x, y});
  }
}

TEST(rounding, RemaindersThatDoNotExist) {
  for (const char* label : {"fmodf", "remainderf", "remquof"}) {
    expect_values(label, {{1, 0, default_nan}, {inf, 2, default_nan}, {inf, 0x1p120, default_nan}});
    expect_flags(label, {{1, 0, FE_INVALID}, {inf, 2, FE_INVALID}});
  }
  // The callouts disagree about the status for the same arguments, so each has rows of its own: an
  // infinite x is a singularity for the float fmod and cout_ok for the double one. The result is a
  // NaN in every case.
  expect_callout(__ocl_quib_sfmod_cout_rare,
                 {{1, 0, quiet_nan, cout_singularity}, {inf, 2, quiet_nan, cout_singularity}});
  expect_callout(__ocl_quib_dfmod_cout_rare,
                 {{1, 0, quiet_nan, cout_singularity}, {inf, 2, quiet_nan, cout_ok}});
  expect_callout(__ocl_quib_sremainder_cout_rare,
                 {{1, 0, quiet_nan, cout_domain}, {inf, 2, quiet_nan, cout_ok}});
  expect_callout(__ocl_quib_dremquo_cout_rare, {{1, 0, quiet_nan, 0, cout_ok}});
}

// ---- Comparisons

// Of equal magnitudes the values decide, as fmin and fmax would. Of two zeros, the magnitudes give
// x and fmin and fmax give y.
TEST(rounding, EqualMagnitudes) {
  for (const char* label : {"minmagf", "minmag"}) {
    // Equal magnitudes fall back to the signed values, so the smaller of 2 and -2 is -2 in either
    // order. The zero rows return x with its sign.
    expect_values(label,
                  {{2, -2, -2}, {-2, 2, -2}, {inf, -inf, -inf}, {0, -0.0, 0}, {-0.0, 0, -0.0}});
  }
  for (const char* label : {"maxmagf", "maxmag"}) {
    expect_values(label, {{2, -2, 2}, {-2, 2, 2}, {-inf, inf, inf}, {0, -0.0, 0}, {-0.0, 0, -0.0}});
  }
  for (const char* label : {"fminf", "fmin", "fmaxf", "fmax"}) {
    // The result is y even where its sign looks wrong for a minimum or maximum, so exchanging the
    // operands of these functions would show here.
    expect_values(label, {{0, -0.0, -0.0}, {-0.0, 0, 0}});
  }
}

// ---- NaNs

TEST(rounding, ANanIsQuietedAndKeepsItsSignAndPayload) {
  for (const char* label : {"ceilf", "floorf", "truncf", "rintf", "nearbyintf", "roundf"}) {
    expect_values(label, {{signalling, quieted}});
  }
  expect_values("modff", {{signalling, quieted, quieted}});
  expect_values("fractf", {{signalling, quieted, quieted}});
  expect_values("frexpf", {{signalling, quieted, 0}});
  expect_values("ldexpf", {{signalling, 3, quieted}});
  // logb also clears the sign: 0xffa00001 becomes 0x7fe00001.
  expect_values("logbf", {{signalling, f32(0x7fe00001)}});
  expect_values("fmodf", {{signalling, 3, quieted}, {signalling, 0x1p120, quieted}});
}

TEST(rounding, WhichOfTwoNansComesBack) {
  const double signalling_double = f64(0xfff4000012345678);
  const double other_signalling_double = f64(0x7ff4000012345678);
  for (const char* label : {"fminf", "fmaxf", "minmagf", "maxmagf", "fdimf"}) {
    // The second operand comes back as it is, still signalling, even though the first is a NaN
    // too.
    expect_values(label, {{other_nan, signalling, signalling}});
  }
  for (const char* label : {"fmin", "fmax", "minmag", "maxmag", "fdim"}) {
    expect_values(label, {{other_signalling_double, signalling_double, signalling_double}});
  }
  // With a single NaN, fdim returns it unchanged from either side.
  expect_values("fdimf",
                {{f32(0x3f636d04), f32(0xffb00001), f32(0xffb00001)}, {signalling, 2, signalling}});
  expect_values("fdim", {{signalling_double, 2, signalling_double}});
  for (const char* label : {"remainderf", "remquof", "nextafterf"}) {
    // Here the first NaN wins and is quieted; y counts only if x is a number.
    expect_values(label, {{signalling, other_nan, quieted}, {1, signalling, quieted}});
  }
  // fmodf differs from remainderf: the signalling y wins over the quiet x.
  expect_values("fmodf", {{other_nan, signalling, quieted}});
  // The order is x, y, z. A NaN in z also wins over the invalid product 0 * inf, which gives the
  // default NaN only if z is a number.
  expect_values("fmaf", {{signalling, other_nan, other_nan, quieted},
                         {2, signalling, other_nan, quieted},
                         {0, inf, signalling, quieted},
                         {0, inf, 1, default_nan}});
  // mad multiplies first, so the default NaN of 0 * inf is already there when z is added, and z's
  // NaN is lost. fmaf does the opposite.
  expect_values("madf",
                {{other_nan, signalling, signalling, other_nan}, {0, inf, other_nan, default_nan}});
  const double first = f64(0x7ff8000000000001);
  const double later = f64(0xfff8000000000002);
  expect_values("mad", {{first, later, later, first}, {2, first, later, first}});
}

TEST(rounding, SignsAndNanCodesOnlyMoveBits) {
  // Only the sign bit changes, so the NaN stays signalling, unlike the results of the arithmetic
  // functions above.
  expect_values("fabsf", {{signalling, f32(0x7fa00001)}});
  expect_values("copysignf", {{signalling, 1, f32(0x7fa00001)}, {1, signalling, -1}});
  expect_values("fabs", {{f64(0xfff4000012345678), f64(0x7ff4000012345678)}});
  expect_values("copysign", {{f64(0x7ff4000012345678), -1, f64(0xfff4000012345678)}});
  // The result is the code combined by OR with 0x7fc00000. Bit 31 of the code thus becomes the
  // sign, and 0x00400000 changes nothing because the quiet bit is already set.
  expect_values("nanf", {{0, f32(0x7fc00000)},
                         {0x80000001U, f32(0xffc00001)},
                         {0x00400000, f32(0x7fc00000)},
                         {0xffffffffU, f32(0xffffffff)}});
  expect_values("nan", {{0, f64(0x7ff8000000000000)},
                        {1, f64(0x7ff8000000000001)},
                        {1UL << 63, f64(0xfff8000000000000)}});
}

// ---- The ends of the range

TEST(rounding, ScalingOutOfTheNormalRange) {
  // 1.5 * 2^-150 is 0.75 of the least subnormal and rounds up to it, which counts as cout_ok.
  // 2^-150 is half of it, a tie that goes to the even zero, and only this loss of the whole value
  // is an underflow.
  expect_callout(__ocl_quib_sldexp_cout_rare, {{1, 128, inf, cout_overflow},
                                               {1.5, -150, 0x1p-149, cout_ok},
                                               {-1, -150, -0.0, cout_underflow},
                                               {0x1p-149, 149, 1, cout_ok}});
  // The extreme exponents would wrap around if they were added to the exponent field of x without
  // a limit.
  expect_callout(__ocl_quib_dldexp_cout_rare, {{-1, INT32_MAX, -inf, cout_overflow},
                                               {1, -1074, 0x1p-1074, cout_ok},
                                               {0x1p-1074, INT32_MIN, 0, cout_underflow}});
  expect_flags("ldexp", {{1, 1024, FE_OVERFLOW}, {1, -1076, FE_UNDERFLOW}});
}

TEST(rounding, ExponentsOfSpecialValues) {
  // 0x007fffff lies just below 2^-126, so its exponent is -127: a subnormal is measured by its
  // leading bit, not by its exponent field.
  expect_callout(
      __ocl_quib_slogb_cout_rare,
      {{-0.0, -inf, cout_domain}, {-inf, inf, cout_ok}, {f32(0x007fffff), -127, cout_ok}});
  expect_callout(__ocl_quib_dilogb_cout_rare, {{0, INT32_MIN, cout_domain},
                                               {quiet_nan, INT32_MAX, cout_domain},
                                               {0x1p-1074, -1074, cout_ok}});
  // The export raises the division flag for zero, although the float callout above calls the same
  // case a domain error.
  expect_flags("logb", {{0, FE_DIVBYZERO}});
}

TEST(rounding, StepsOutOfTheNormalRange) {
  // A step that ends on a subnormal or a zero is an underflow, and one that ends on 2^-126 is not.
  // Stepping up from -2^-149 gives -0.0, and equal arguments give y, so 0 and -0.0 give -0.0.
  expect_callout(__ocl_quib_snextafter_cout_rare, {{0, -1, -0x1p-149, cout_underflow},
                                                   {-0x1p-149, 1, -0.0, cout_underflow},
                                                   {f32(0x007fffff), 1, 0x1p-126, cout_ok},
                                                   {largest, inf, inf, cout_overflow},
                                                   {0, -0.0, -0.0, cout_ok}});
  expect_flags("nextafter",
               {{0x1p-1022, -1, FE_UNDERFLOW}, {0x1.fffffffffffffp1023, inf, FE_OVERFLOW}});
}

// ---- Multiply-add

TEST(rounding, FmaRoundsOnceAndMadTwice) {
  // (1 + 2^-12)^2 is 1 + 2^-11 + 2^-24. The last term is half an ulp, a tie that rounds away to
  // even, so mad is left with 0 while fma keeps 2^-24.
  expect_values("madf", {{1 + 0x1p-12, 1 + 0x1p-12, -(1 + 0x1p-11), 0}});
  expect_values("fmaf", {{1 + 0x1p-12, 1 + 0x1p-12, -(1 + 0x1p-11), 0x1p-24}});
  expect_values("mad", {{1 + 0x1p-27, 1 + 0x1p-27, -(1 + 0x1p-26), 0}});
  expect_values("fma", {{1 + 0x1p-27, 1 + 0x1p-27, -(1 + 0x1p-26), 0x1p-54}});
}

TEST(rounding, FmaKeepsTheSignOfAProductThatUnderflows) {
  // The product -2^-160 is too small for a float, but it is not zero, so the sum is negative and
  // rounds to -0.0. Rounded first, it would be -0.0, and adding +0 would give +0. The second row
  // has a true zero product, for which +0 is right.
  expect_values("fmaf", {{-0x1p-80, 0x1p-80, 0, -0.0}, {-0.0, 2, 0, 0}});
  expect_values("fma", {{-0x1p-600, 0x1p-600, 0, -0.0}, {0x1p-600, 0x1p-600, -0.0, 0}});
}

TEST(rounding, FmaFlags) {
  // The second sum is 3.75 units of 2^-149, an inexact subnormal. The third is 2^-126 - 2^-150: it
  // rounds to the normal 2^-126, yet underflows, because x86 judges smallness by the value rounded
  // with an unlimited exponent.
  expect_flags("fmaf", {{0x1p100, 0x1p100, -1, FE_OVERFLOW},
                        {0x1p-149, 0.75, 0x3p-149, FE_UNDERFLOW},
                        {0x1p-149, -0.5, 0x1p-126, FE_UNDERFLOW}});
  expect_flags("fma", {{0.1, 0.1, 3, FE_INEXACT}});
  // The sum is 2.5 * 2^-140, a subnormal that is represented exactly. Without a loss of accuracy,
  // not even underflow may be flagged.
  EXPECT_EQ(flags_of("fmaf", "j1", {to_bits(0x1p-70F), to_bits(0x1.8p-70F), to_bits(0x1p-140F)}),
            0);
}

TEST(rounding, FmaInEveryRoundingMode) {
  for (const char* label : {"fmaf", "fma"}) {
    const Operation& op = operation(label);
    const LaneType type = op.results[0];
    Random random;
    // Drawn once, before the mode changes, so that all three modes see the same arguments.
    std::vector<Arguments> lanes = random_samples(op, 1000, random);
    for (const int mode : {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
      const InRoundingMode scope(mode);
      // The call, the reference and the final rounding all run inside the scope, under the same
      // mode.
      const std::vector<Results> results = Caller(op, "j1", 4)(lanes);
      for (std::size_t i = 0; i < lanes.size(); ++i) {
        const Wide expected = op.reference(lanes[i])[0];
        // An expected NaN accepts whatever the lane holds. The ASSERT stops at the first mismatch.
        ASSERT_TRUE(std::isnan(expected) || results[i][0] == nearest(type, expected))
            << op.describe(lanes[i]) << " in mode " << mode;
      }
    }
  }
}

// ---- Width 3

TEST(rounding, TheSpareLaneHoldsTheResultOfItsFill) {
  // Apart from ldexp and nanf, the rows are what 0.75 in every argument gives: fma makes 0.75 *
  // 0.75 + 0.75 = 1.3125, and remquo makes the remainder 0 with the quotient 1.
  const std::pair<const char*, Case> cases[] = {{"ceilf", {1}},         {"floor", {0}},
                                                {"fma", {1.3125}},      {"madf", {1.3125}},
                                                {"nextafterf", {0.75}}, {"ldexp", {2}},
                                                {"ldexpf", {2}},        {"nanf", {f32(0x7fc00000)}},
                                                {"fmodf", {0}},         {"remquof", {0, 1}},
                                                {"remquo", {0, 1}},     {"fdim", {0}},
                                                {"fract", {0.75, 0}},   {"modff", {0.75, 0}},
                                                {"frexp", {0.75, 0}},   {"ilogbf", {-1}}};
  for (const auto& [label, expected] : cases) {
    const Operation& op = operation(label);
    for (const std::string& tier : all_tiers) {
      Caller caller(op, tier, 3);
      caller(std::vector<Arguments>(3));
      for (std::size_t r = 0; r < expected.size(); ++r) {
        // Index 3 is the fourth lane, one beyond the three that were passed. Operations with two
        // results have both checked.
        EXPECT_EQ(caller.result(3)[r], expected[r].as(op.results[r])) << op.symbol(tier, 3);
      }
    }
  }
}

}  // namespace
}  // namespace quib::test
