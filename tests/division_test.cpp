/*
 * Checks division and reciprocal at zero divisors, then the native double versions, where four
 * lanes share their work as a group. The status codes, flags and values of a pole come first. The
 * lane tests place one group at equal strides in 8 or 16 lanes and fill the rest with other
 * divisors. Lane 0 has a result that depends on its partners in the last bit, so it shows whether
 * the right lanes were grouped.
 */
#include "frame/roots/callouts.h"
#include "support/expect.h"

namespace quib::test {
namespace {

const Only grouped = {.widths = {1, 8, 16}};

TEST(division, AZeroDivisorIsAPole) {
  expect_flags("invf", {{0, FE_DIVBYZERO}});
  expect_flags("div", {{1, -0.0, FE_DIVBYZERO}, {0, 0, FE_INVALID}});
  expect_callout(__ocl_quib_sinv_cout_rare, {{-0.0, -inf, cout_singularity}, {4, 0.25, cout_ok}});
  expect_callout(__ocl_quib_dinv_cout_rare,
                 {{0, inf, cout_singularity}, {0x1p-1023, 0x1p1023, cout_ok}});
  // 0 / 0 is NaN and still reports a singularity, because the divisor is zero. A NaN divisor is
  // cout_ok.
  expect_callout(__ocl_quib_sdiv_cout_rare,
                 {{0, 0, quiet_nan, cout_singularity}, {1, quiet_nan, quiet_nan, cout_ok}});
  expect_callout(__ocl_quib_ddiv_cout_rare,
                 {{1, -0.0, -inf, cout_singularity}, {0x1p-1074, 0x1p-1073, 0.5, cout_ok}});
}

TEST(division, GroupedReciprocal) {
  expect_values("inv_native",
                {{1, 1},
                 {3, 0.3333333333333333},
                 {1.1, 0x1.d1745d1745d18p-1},
                 {1.2345678901234567, 0x1.9eb8522a23fffp-1},
                 {0x1p1022, 0x1p-1022},
                 {-0.0, -0x1p1023}},
                {.widths = {1}});
  // These agree with a reciprocal of 0 that is 2^1023: 0 times it is 0, 1 times it is 2^1023, and
  // 2 times it overflows to inf.
  expect_values("div_native", {{0, 0, 0}, {1, 0, 0x1p1023}, {2, 0, inf}}, grouped);
}

TEST(division, ALaneDependsOnItsGroupAlone) {
  for (const int stride : {2, 4}) {
    for (const double other : {7.0, inf}) {
      std::vector<Case> lanes(4 * stride, {other});
      // In GroupedReciprocal, at width 1, this argument gives 0x1.9eb8522a23fffp-1. With 1.1, 1.7
      // and 1.3 in its group the result is one unit higher.
      lanes[0] = {1.2345678901234567, 0x1.9eb8522a24000p-1};
      lanes[stride] = {1.1};
      lanes[2 * stride] = {1.7};
      lanes[3 * stride] = {1.3};
      expect_lanes("inv_native", lanes);
    }
  }
}

// A divisor from 2^1023 on, or a NaN, is divided by, and the other lanes of its group keep their
// grouped values. These two have the significands of 1.1 and 1.7, which lane 0's value above needs.
TEST(division, ALaneThatDividesLeavesItsGroupAsItWas) {
  const double top = f64(0x7fe199999999999a);  // 1.1 * 2^1023
  const double nan = f64(0x7ffb333333333333);
  for (const int stride : {2, 4}) {
    std::vector<Case> inv(4 * stride, {7.0});
    std::vector<Case> div(4 * stride, {7.0, 7.0});
    inv[0] = {1.2345678901234567, 0x1.9eb8522a24000p-1};
    // 1 / top is below 2^-1022, so the expected quotient is subnormal.
    inv[stride] = {top, 0x0.745d1745d1746p-1022};
    inv[2 * stride] = {nan, quiet_nan};
    inv[3 * stride] = {1.3};
    div[0] = {1, 1.2345678901234567, 0x1.9eb8522a24000p-1};
    div[stride] = {3, top, 0x1.5d1745d1745d1p-1022};
    div[2 * stride] = {1, nan, quiet_nan};
    div[3 * stride] = {1, 1.3};
    expect_lanes("inv_native", inv);
    expect_lanes("div_native", div);
  }
}

TEST(division, NativeDivisorsInTheTopBinadeAndBeyond) {
  expect_values("inv_native", {{0x1p1023, 0x1p-1023}, {-inf, -0.0}, {quiet_nan, quiet_nan}});
  expect_values("div_native", {{1e308, 1e308, 1}, {1, inf, 0}, {1, quiet_nan, quiet_nan}});
}

}  // namespace
}  // namespace quib::test
