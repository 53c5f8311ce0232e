#include "asin/callouts.h"
#include "frame/tables/sqrt_seeds.h"
#include "support/expect.h"

namespace quib::test {
namespace {

constexpr double pi = f64(0x400921fb54442d18);
constexpr float pi_f = f32(0x40490fdb);

const Only j3 = {.tiers = {"j3"}};

// In both grades: the middle and the ends of the domain, and what lies beyond them.
template <Floating T>
void expect_landmarks(const std::string& label, T at_minus_one, T at_zero, T at_one) {
  const T at_minus_zero = at_zero == 0 ? -at_zero : at_zero;
  const T above_one = 1 + std::numeric_limits<T>::epsilon();
  for (const std::string& grade : {label, label + "_native"}) {
    expect_values(grade, {{-1, at_minus_one},
                          {-0.0, at_minus_zero},
                          {0, at_zero},
                          {1, at_one},
                          {above_one, quiet_nan},
                          {-above_one, quiet_nan},
                          {-inf, quiet_nan},
                          {quiet_nan, quiet_nan}});
  }
  expect_flags(label, {{above_one, FE_INVALID}, {-inf, FE_INVALID}});
}

TEST(asin, Landmarks) {
  expect_landmarks<float>("asinf", -pi_f / 2, 0, pi_f / 2);
  expect_landmarks<double>("asin", -pi / 2, 0, pi / 2);
  expect_landmarks<float>("acosf", pi_f, pi_f / 2, 0);
  expect_landmarks<double>("acos", pi, pi / 2, 0);
  expect_landmarks<float>("asinpif", -0.5, 0, 0.5);
  expect_landmarks<double>("asinpi", -0.5, 0, 0.5);
  expect_landmarks<float>("acospif", 1, 0.5, 0);
  expect_landmarks<double>("acospi", 1, 0.5, 0);
}

// A NaN is quieted and keeps its payload. The arcsines keep its sign too; the arccosines set it.
template <Floating T>
void expect_nans_passed_on(const std::string& suffix, T signalling, T quiet) {
  for (const char* name : {"asin", "asinpi"}) {
    expect_values(name + suffix,
                  {{signalling, quiet}, {-signalling, -quiet}, {quiet, quiet}, {-quiet, -quiet}});
  }
  for (const char* name : {"acos", "acospi"}) {
    expect_values(name + suffix,
                  {{signalling, -quiet}, {-signalling, -quiet}, {quiet, -quiet}, {-quiet, -quiet}});
  }
}

TEST(asin, NaNs) {
  for (const std::string grade : {"", "_native"}) {
    expect_nans_passed_on("f" + grade, f32(0x7fa00123), f32(0x7fe00123));
    expect_nans_passed_on(grade, f64(0x7ff4000000000123), f64(0x7ffc000000000123));
  }
  for (const char* label : {"asin_native", "acos_native", "asinpi_native", "acospi_native"}) {
    expect_values(label, {{2, f64(0xfff8000000000000)}, {-2, f64(0x7ff8000000000000)}});
  }
}

TEST(asin, SmallArguments) {
  expect_values("asinf", {{-0x1p-149, -0x1p-149}});
  expect_values("asin", {{0x1p-1074, 0x1p-1074}});
  expect_values("asin_native", {{-0x1p-1074, -0x1p-1074}});
  expect_values("asinpif", {{-0x1p-149, -0.0}, {0x1p-149, 0}, {0x1p-20, f32(0x34a2f983)}});
  expect_values("asinpi", {{-0x1p-1074, -0.0}, {0x1p-1022, 7.082630066519554e-309}});
  expect_values("asinf_native", {{0x1p-20, 0x1p-20 + 267 * 0x1p-43}});
  expect_values("asinpif_native", {{0x1p-20, f32(0x34a2fad7)}});
}

// In the outer range only the true root gives the same bits on every processor.
TEST(asin, WorkedValues) {
  constexpr double below_half = 0.5 - 0x1p-54;
  expect_values("asin", {{below_half, 0.5235987755982988}});
  expect_values("acos", {{below_half, 1.0471975511965979}});
  expect_values("asin", {{0.5, 0.5235987755982989}}, j3);
  expect_values("acos", {{0.5, 1.0471975511965976}, {1 - 0x1p-53, 0x1p-26}}, j3);
  expect_values("asinpi", {{-0.5, -0.16666666666666666}}, j3);
  expect_values("acospi", {{0.5, 0.33333333333333337}}, j3);
}

// Each value is the kernel's formula with every step rounded once, by exact arithmetic.
TEST(asin, OrderOfRoundings) {
  expect_values("asinf", {{0.46875, 0x1.f3958cp-2}, {-0.53125, -0x1.1ec230p-1}}, j3);
  expect_values("acosf", {{0.46875, 0x1.153a54p+0}, {0.53125, 0x1.02be9ep+0}}, j3);
  expect_values("asinpif", {{0.46875, 0x1.3e0b8ep-3}, {-0.53125, -0x1.6d1cc4p-3}}, j3);
  expect_values("acospif", {{0.46875, 0x1.60fa38p-2}, {0.53125, 0x1.49719ep-2}}, j3);
  expect_values("asin", {{0.46875, 0x1.f3958aecddef4p-2}, {-0.53125, -0x1.1ec230c714a96p-1}}, j3);
  expect_values("acos", {{0.46875, 0x1.153a52890b55bp+0}, {0.53125, 0x1.02be9ce0b87cdp+0}}, j3);
  expect_values("asinpi", {{0.46875, 0x1.3e0b8edacdeaap-3}, {-0.53125, -0x1.6d1cc1f0b5911p-3}}, j3);
  expect_values("acospi", {{0.46875, 0x1.60fa3892990abp-2}, {0.53125, 0x1.49719f07a5377p-2}}, j3);
  expect_values("asinf_native", {{0.46875, 0x1.f397d6p-2}, {-0.53125, -0x1.1ec238p-1}}, j3);
  expect_values("acosf_native", {{0.46875, 0x1.1539c0p+0}, {0.53125, 0x1.02be9ap+0}}, j3);
  expect_values("asinpif_native", {{0.46875, 0x1.3e0d04p-3}, {-0.53125, -0x1.6d1cc8p-3}}, j3);
  expect_values("acospif_native", {{0.46875, 0x1.60f97ep-2}, {0.53125, 0x1.49719cp-2}}, j3);
  expect_values("asin_native", {{0.46875, 0x1.f3958aea0ec49p-2}});
  expect_values("acos_native", {{0.46875, 0x1.153a5289bf206p+0}});
  expect_values("asinpi_native", {{0.46875, 0x1.3e0b8ed90414bp-3}});
  expect_values("acospi_native", {{0.46875, 0x1.60fa38937df5ap-2}});
}

// Below 1/2 no root is taken, so these hold on every tier. The two grades of asinpi add their terms
// in different orders, and at these arguments the other grade's order gives another last bit.
TEST(asin, HalfTurnsInTheOrderOfEachGrade) {
  expect_values("asinpif", {{0x1.4b9bp-3, 0x1.a81484p-5}, {-0x1.4b9bp-3, -0x1.a81484p-5}});
  expect_values("asinpi", {{0x1.944ccp-3, 0x1.031648cc79b4bp-4}});
  expect_values("asinpi_native", {{-0x1.34f08p-4, -0x1.89ba53f886168p-6}});
}

template <Floating T>
void expect_statuses(const Callout& callout, T at_one) {
  expect_callout(callout, {{1, at_one, cout_ok},
                           {-1 - std::numeric_limits<T>::epsilon(), quiet_nan, cout_domain},
                           {inf, quiet_nan, cout_domain},
                           {quiet_nan, quiet_nan, cout_ok}});
}

TEST(asin, CalloutStatuses) {
  expect_statuses<float>(__ocl_quib_sasin_cout_rare, pi_f / 2);
  expect_statuses<double>(__ocl_quib_dasin_cout_rare, pi / 2);
  expect_statuses<float>(__ocl_quib_sacos_cout_rare, 0);
  expect_statuses<double>(__ocl_quib_dacos_cout_rare, 0);
  expect_statuses<float>(__ocl_quib_sasinpi_cout_rare, 0.5);
  expect_statuses<double>(__ocl_quib_dasinpi_cout_rare, 0.5);
  expect_statuses<float>(__ocl_quib_sacospi_cout_rare, 0);
  expect_statuses<double>(__ocl_quib_dacospi_cout_rare, 0);
}

// No export sends them these.
TEST(asin, CalloutsInsideTheDomain) {
  expect_callout(__ocl_quib_dasin_cout_rare, {{-0.0, -0.0, cout_ok},
                                              {0x1p-1074, 0x1p-1074, cout_ok},
                                              {-0x1p-53, -0x1p-53, cout_ok},
                                              {0.3, 0.3046926540153975, cout_ok},
                                              {0.5, 0.5235987755982989, cout_ok},
                                              {-0.7, -0.775397496610753, cout_ok}});
  expect_callout(__ocl_quib_dacos_cout_rare, {{-0.0, pi / 2, cout_ok}});

  const Sampler below_one = [gap = logarithmic(0x1p-53, 0.5)](Random& random) {
    return 1 - gap(random);
  };
  for (const Sampler& magnitude : {uniform(0, 1), logarithmic(0x1p-60, 0.5), below_one}) {
    const Sampler x = either_sign(magnitude);
    expect_callout_within(__ocl_quib_sasin_cout_rare, "asinf", ulps(0.501), {x});
    expect_callout_within(__ocl_quib_sacos_cout_rare, "acosf", ulps(0.501), {x});
    expect_callout_within(__ocl_quib_dasin_cout_rare, "asin", ulps(0.55), {x});
    expect_callout_within(__ocl_quib_dacos_cout_rare, "acos", ulps(0.55), {x});
  }
}

TEST(asin, HalfTurnCalloutsLeaveTheInsideAlone) {
  const float x = -0.75F;
  const double y = 1 - 0x1p-53;
  float float_slot = 7;
  double double_slot = 7;
  EXPECT_EQ(__ocl_quib_sasinpi_cout_rare(&x, &float_slot), cout_ok);
  EXPECT_EQ(__ocl_quib_dacospi_cout_rare(&y, &double_slot), cout_ok);
  EXPECT_EQ(float_slot, 7);
  EXPECT_EQ(double_slot, 7);
}

TEST(asin, SeedTable) {
  const std::pair<int, double> samples[] = {{0, 1},
                                            {1, 0.998046875},
                                            {7, 0.98681640625},
                                            {255, 0.7080078125},
                                            {256, 0.70703125},
                                            {511, 0.50048828125},
                                            {512, 0.5}};
  for (const auto& [j, seed] : samples) {
    EXPECT_EQ(_drudSqrtHATab[j], seed) << j;
  }
}

}  // namespace
}  // namespace quib::test
