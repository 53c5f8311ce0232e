/*
 * Pins the tangent tables, the tangent and pi-scaled functions and their scalar callouts to known
 * results, mostly bit for bit. A vector takes a fast path while its lanes stay within a limit, and
 * one lane beyond it moves the others to a slower path with different last bits. Many tests
 * therefore put an ordinary argument beside a large one and tell from the last digits, or from a
 * NaN's payload, which path ran. The expected values of the general and native grades differ for
 * the same reason, so a change to a table, a limit or a polynomial shows here first.
 */
#include "support/caller.h"
#include "support/catalogue.h"
#include "support/expect.h"
#include "tan/callouts.h"
#include "tan/tables/tangents.h"

namespace quib::test {
namespace {

using namespace quib::tan;

// The NaN that x86 arithmetic makes for an invalid operation: sign set, quiet bit set, payload
// zero.
constexpr float default_nan_f = f32(0xffc00000);
constexpr double default_nan = f64(0xfff8000000000000);
// Each bit but the sign is set, so this payload cannot be confused with the default NaN or a
// quieted argument.
constexpr float full_nan_f = f32(0x7fffffff);
constexpr double full_nan = f64(0x7fffffffffffffff);
constexpr float signalling_f = f32(0x7f800001);
constexpr double signalling = f64(0xfff0000000000001);
// The signalling pattern with its quiet bit set (0x7f800001 | 0x00400000). Sign and payload
// survive, which shows that the NaN came from the argument; the double one keeps its minus sign.
constexpr float quieted_f = f32(0x7fc00001);
constexpr double quieted = f64(0xfff8000000000001);

// The result for x, in a vector whose other lane is this neighbour.
template <Floating T>
T beside(T neighbour, std::string_view label, T x) {
  // The argument under test goes in lane 0 and the neighbour in lane 1; the neighbour's own result
  // is dropped.
  const std::vector<Arguments> lanes = {{to_bits(x)}, {to_bits(neighbour)}};
  return read_as<T>(Caller(operation(label), "j1", 2)(lanes)[0][0]);
}

// ---- The table

TEST(tan, TableEntries) {
  const auto& entry = float_tangents[31];
  EXPECT_EQ(entry.pole, f32(0x3f4f5859));
  EXPECT_EQ(entry.pole_lo, f32(0x32ee64e8));
  EXPECT_EQ(entry.value, f32(0x3f73bb75));
  // Entry j stands for the angle j pi/128. From entry 32 on the pole has weight 1, and the value
  // is what is left of the tangent without 1/pole: tan(pi/4) - 4/pi = 1 - 1.2732 = -0.2732.
  EXPECT_EQ(float_tangents[32].value, f32(0xbe8be60e));
  EXPECT_EQ(float_tangents[65].tail[3], f32(0x3acde881));  // the mirror image of entry 63
  EXPECT_EQ(double_tangents[0].pole_lo, f64(0x3c91a62633145c07));
  EXPECT_EQ(double_tangents[1].value, f64(0x3f89224e047e368e));
  EXPECT_EQ(double_tangents[64].value, f64(0xbfd17cc1b727220b));
  EXPECT_EQ(double_tangents[255].tail[6], 0.053676102055367665);

  // Entry 96 lies outside the region of the pole, and 32, its mirror image, inside.
  const auto& [pole, pole_lo, weight, value, value_lo, slope, tail] = float_tangents[96];
  // The binding also fixes the number and order of the fields. This entry is the angle 3pi/4,
  // whose distance to the pole is pi/2 - 3pi/4 = -pi/4. With weight 0 its value is the tangent
  // itself, -1, and its slope 1 + 1 = 2.
  EXPECT_EQ((std::array{bits(pole), bits(pole_lo), bits(weight), bits(value), bits(value_lo),
                        bits(slope), bits(tail[0]), bits(tail[1]), bits(tail[2]), bits(tail[3])}),
            (std::array<uint32_t, 10>{0xbf490fdb, 0x32bbbd2e, 0, 0xbf800000, 0x2b410000, 0x40000000,
                                      0xb3000000, 0xc0000000, 0x402ab7c8, 0xc05561db}));
}

// The pole's weight, and the power of two nearest the slope.
TEST(tan, TableRegions) {
  for (int j = 0; j < 128; ++j) {
    EXPECT_EQ(float_tangents[j].pole_weight, j >= 32 && j < 96 ? 1 : 0) << j;
  }
  // Nearest is meant on a linear scale. At j = 50 the slope 1 + tan^2(50 pi/256) is 1.496, which
  // goes to 1; at 51 it is 1.522, which goes to 2.
  const auto slope = [](int j) {
    if (j <= 50 || j >= 206) {
      return 1.0;
    }
    // The bounds are not symmetric: 192 is outside the pole's region and keeps the whole slope of
    // 2, while its mirror image 64 is inside.
    if (j <= 63 || j >= 192) {
      return 2.0;
    }
    // Inside the region the slope of 1/pole is taken off: at 64 it is 2 - (4/pi)^2 = 0.379,
    // nearest 0.5, and at 67 it is 0.3736, just under the midpoint 0.375, so 0.25.
    return j <= 66 || j >= 190 ? 0.5 : 0.25;
  };
  for (int j = 0; j < 256; ++j) {
    EXPECT_EQ(double_tangents[j].pole_weight, j >= 64 && j < 192 ? 1 : 0) << j;
    EXPECT_EQ(double_tangents[j].slope, slope(j)) << j;
  }
}

// ---- tan

TEST(tan, FastPath) {
  expect_values("tanf", {{-0.0, -0.0},
                         {1e-40F, 1e-40F},
                         {1, f32(0x3fc75924)},
                         {f32(0x455d8753), f32(0x3f6a56b1)},
                         {signalling_f, quiet_nan}});
  // The double nearest pi/2 falls short of it by 6.123e-17, and its tangent is the reciprocal,
  // 1.633e16. That needs the low part of pi/2 in the reduction. 128000 is the last argument of the
  // fast path.
  expect_values("tan", {{-0.0, -0.0},
                        {-5e-324, -5e-324},
                        {-1e-8, -1e-8},
                        {0.5, 0.5463024898437905},
                        {1, 1.557407724654902},
                        {-3, 0.14254654307427778},
                        {f64(0x3ff921fb54442d18), 1.633123935319537e16},
                        {128000, -1.7476771544111314},
                        {signalling, quiet_nan}});
  expect_values("tanf_native", {{-0.0, -0.0}, {quiet_nan, quiet_nan}});
  // At 0.5 this grade departs from the general one in the eleventh digit, which lets later tests
  // see which path gave a result.
  expect_values("tan_native", {{-0.0, -0.0},
                               {1e-300, 1.0000000000220872e-300},
                               {0.5, 0.5463024898547726},
                               {0.75, 0.9315964599646476},
                               {1, 1.5574077246578348},
                               {128000, -1.7476771543830079},
                               {quiet_nan, quiet_nan}});
}

TEST(tan, OneLargeLaneMovesTheWholeVector) {
  // Each is the very next number after the limit: the spacing is 2^-10 for floats from 8192 and
  // 2^-36 for doubles from 65536.
  const float above_limit_f = 8256 + 0x1p-10F;
  const double above_limit = 128000 + 0x1p-36;
  // The limit itself, of either sign, and a NaN leave the vector on the fast path. One step beyond
  // the limit, the result for 1 ends in 23 instead of 24.
  expect_lanes("tanf", {{1, f32(0x3fc75924)}, {-8256}, {quiet_nan}});
  expect_lanes("tanf", {{1, f32(0x3fc75923)}, {-above_limit_f}, {signalling_f, quieted_f}});
  expect_lanes("tan", {{-3, 0.14254654307427778}, {128000}, {quiet_nan}});
  expect_lanes("tan", {{-3, 0.1425465430742778}, {above_limit}, {signalling, quieted}});
  // The native function gives the general grade's fast-path value for 0.5 here, not its own
  // 0.5463024898547726.
  expect_lanes("tan_native", {{0.5, 0.5463024898437905}, {above_limit}});
  EXPECT_NEAR(beside(above_limit_f, "tanf_native", 1.0F), 1.5574077, 1e-6);

  for (const char* label : {"tanf", "tan", "tanf_native", "tan_native"}) {
    // 1e6 is beyond both limits, so zeros and tiny arguments go through the large reduction and
    // must still come back unchanged, with their signs.
    expect_lanes(label, {{-0.0, -0.0}, {0, 0}, {-0x1p-140, -0x1p-140}, {1e6}});
  }

  // What lies beyond the width, or in the spare lane, chooses nothing.
  expect_values_beside("tanf", {{1, f32(0x3fc75924)}}, inf);
  expect_values_beside("tan", {{-3, 0.14254654307427778}}, inf);
  expect_values_beside("tan_native", {{0.5, 0.5463024898547726}}, inf);
}

TEST(tan, InfinitiesAndNans) {
  expect_values("tanf", {{inf, default_nan_f}, {-inf, default_nan_f}});
  expect_values("tan", {{inf, default_nan}, {-inf, default_nan}});
  expect_values("tanpif", {{-inf, default_nan_f}, {signalling_f, quieted_f}});
  expect_values("tanpi", {{inf, default_nan}, {signalling, quieted}});
  for (const char* label :
       {"tanf", "tan", "sinpif", "sinpi", "cospif", "cospi", "tanpif", "tanpi"}) {
    expect_flags(label, {{-inf, FE_INVALID}});
  }
}

// The native grade reduces them as the numbers that their bits would be.
TEST(tan, NativeLargePathKnowsOnlyFiniteNumbers) {
  // An infinity's bits read as 2^128, and 0x7fc00000 as 1.5 * 2^128; in double the power is
  // 2^1024. An infinity moves the vector by itself, but a NaN does not, so the NaN cases need 1e6
  // as their neighbour.
  EXPECT_NEAR(beside(0.0F, "tanf_native", -infinity<float>), -4.375905, 4e-6);
  EXPECT_NEAR(beside(1e6F, "tanf_native", f32(0x7fc00000)), -2.1143224, 2e-6);
  EXPECT_NEAR(beside(0.0, "tan_native", inf), -2.5444758063479, 1e-13);
  EXPECT_NEAR(beside(1e6, "tan_native", f64(0x7ff8000000000000)), 4.4532022244, 1e-10);
}

// ---- The pi-scaled functions

TEST(tan, ZerosAndPolesAreExact) {
  for (const std::string suffix : {"f", "", "f_native", "_native"}) {
    // The largest number with a fraction of one half: above it the spacing is 1 and each value is
    // an integer. Its integer part, 2^23 - 1 or 2^52 - 1, is odd, so tanpi has the same sign of
    // infinity there as at 1.5.
    const double last_half = suffix.starts_with('f') ? 0x1p23 - 0.5 : 0x1p52 - 0.5;
    const double big_odd = last_half + 1.5;
    expect_values("sinpi" + suffix,
                  {{-0.0, -0.0}, {1, 0}, {2, 0}, {-3, -0.0}, {big_odd, 0}, {-0x1p100, -0.0}});
    expect_values("cospi" + suffix, {{0.5, 0}, {-0.5, 0}, {1.5, 0}, {last_half, 0}});
    // At an integer n the zero is positive where n is even and positive or odd and negative, else
    // negative. At n + 0.5 the pole is +inf for even n and -inf for odd n: -1.5 is -2 + 0.5, hence
    // +inf.
    expect_values("tanpi" + suffix, {{0, 0},
                                     {-0.0, -0.0},
                                     {1, -0.0},
                                     {-1, 0},
                                     {-2, -0.0},
                                     {big_odd, -0.0},
                                     {-0x1p100, -0.0},
                                     {0.5, inf},
                                     {-0.5, -inf},
                                     {1.5, -inf},
                                     {-1.5, inf},
                                     {last_half, -inf},
                                     {inf, quiet_nan}});
  }
}

TEST(tan, PiScaledWorkedValues) {
  // At the smallest subnormal, pi times one unit rounds to three units.
  expect_values("sinpif", {{-0.5, -1}, {0.25, f32(0x3f3504f3)}, {0x1p-149, 0x3p-149}});
  expect_values("cospif", {{0, 1}, {0.75, f32(0xbf3504f3)}, {0x1p23 + 1, -1}, {0x1p31, 1}});
  expect_values("sinpi", {{0.5, 1 - 0x1p-53}, {0x1p-1074, 0x3p-1074}});
  expect_values("cospi", {{0, 1}, {-3, -1}, {0x1p52 + 1, -1}, {0x1p59, 1}});
  // For a tiny x the result is x times the rounded pi; scaling by a power of two adds no rounding
  // of its own.
  expect_values("tanpif", {{0.75, -1}, {0x1p-100, f32(0x40490fdb) * 0x1p-100F}});
  expect_values("tanpi", {{0.75, -1}, {0x1p-100, f64(0x400921fb54442d18) * 0x1p-100}});

  // About 1 + 6e-9: native sines and cosines can exceed 1 in magnitude, in float by about 1.4e-4,
  // so callers must not rely on a bound of 1.
  const double native_peak = f64(0x3ff0000001a004d0);
  expect_values("sinpif_native", {{-0.5, f32(0xbf800473)}, {0.25, f32(0x3f350b23)}});
  expect_values("cospif_native", {{0x1p31, f32(0x3f800473)}, {0.25, f32(0x3f350b23)}});
  expect_values("sinpi_native", {{0.5, native_peak}});
  expect_values("cospi_native", {{1, -native_peak}, {0x1p59, native_peak}});
}

// Only on the wide-range path does a NaN reach the callout, which replaces its payload.
template <Floating T>
void expect_wide_range_beyond(T limit, std::string_view label) {
  const T nan = std::numeric_limits<T>::quiet_NaN();
  EXPECT_EQ(magnitude_bits(beside(limit, label, nan)), magnitude_bits(nan)) << label;
  // Adding 1 to the bits of a positive finite limit gives the next number up, the smallest step
  // that must change the path.
  EXPECT_EQ(bits(beside(from_bits<T>(bits(limit) + 1), label, nan)), Format<T>::magnitude_mask)
      << label;
}

TEST(tan, WideRangePath) {
  expect_wide_range_beyond(0x1p22F, "sinpif");
  expect_wide_range_beyond(0x1p22F, "cospif");
  expect_wide_range_beyond(0x1p51, "sinpi");
  // The limit of cospi is far below that of sinpi, so each is tested by itself.
  expect_wide_range_beyond(0x1p43, "cospi");
  expect_lanes("sinpif", {{-0.0, -0.0}, {-inf, full_nan_f}, {511.75, f32(0xbf3504f3)}});
  expect_lanes("cospi", {{255, -1}, {inf, full_nan}});
  // The native sine carries the argument's sign over to the NaN; the cosine, being even, gives the
  // same NaN for both infinities.
  expect_values("sinpif_native", {{inf, default_nan_f}, {-inf, -default_nan_f}});
  expect_values("cospi_native", {{inf, default_nan}, {-inf, default_nan}});
}

// ---- The callouts

TEST(tan, CalloutStatuses) {
  // The tangent callouts report an infinity as a domain error but only quiet a NaN. The sine and
  // cosine ones below give the full NaN for both and report no error.
  for (const auto callout : {__ocl_quib_stan_cout_rare, __ocl_quib_stanpi_cout_rare}) {
    expect_callout(callout,
                   {{-inf, default_nan_f, cout_domain}, {signalling_f, quieted_f, cout_ok}});
  }
  for (const auto callout : {__ocl_quib_dtan_cout_rare, __ocl_quib_dtanpi_cout_rare}) {
    expect_callout(callout, {{inf, default_nan, cout_domain}, {signalling, quieted, cout_ok}});
  }
  for (const auto callout : {__ocl_quib_ssinpi_cout_rare, __ocl_quib_scospi_cout_rare}) {
    expect_callout(callout, {{-inf, full_nan_f, cout_ok}, {signalling_f, full_nan_f, cout_ok}});
  }
  for (const auto callout : {__ocl_quib_dsinpi_cout_rare, __ocl_quib_dcospi_cout_rare}) {
    expect_callout(callout, {{inf, full_nan, cout_ok}, {signalling, full_nan, cout_ok}});
  }
}

TEST(tan, CalloutsLeaveFiniteLanesAlone) {
  for (const auto callout : {__ocl_quib_stan_cout_rare, __ocl_quib_ssinpi_cout_rare}) {
    const float x = 1;
    // A marker that must survive: for a finite argument the callout returns cout_ok without
    // writing a result.
    float result = 7;
    EXPECT_EQ(callout(&x, &result), cout_ok);
    EXPECT_EQ(result, 7);
  }
}

}  // namespace
}  // namespace quib::test
