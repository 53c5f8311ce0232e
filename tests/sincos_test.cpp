#include <algorithm>

#include "sincos/callouts.h"
#include "sincos/tables/steps.h"
#include "support/caller.h"
#include "support/catalogue.h"
#include "support/expect.h"

namespace quib::test {
namespace {

using namespace quib::sincos;

// Rows of {x, sine, cosine} on which all four operations agree. `suffix` is "f", "_native" and so
// on, and `expect` takes a label and rows.
void for_all_four(const std::string& suffix, const std::vector<Case>& rows, auto expect) {
  std::vector<Case> sines;
  std::vector<Case> cosines;
  for (const Case& row : rows) {
    sines.push_back({row[0], row[1]});
    cosines.push_back({row[0], row[2]});
  }
  expect("sin" + suffix, sines);
  expect("cos" + suffix, cosines);
  expect("sincos" + suffix, rows);
  expect("sincosreg" + suffix, rows);
}

void expect_alone(const std::string& suffix, const std::vector<Case>& rows) {
  for_all_four(suffix, rows, [](const auto& label, const auto& r) { expect_values(label, r); });
}

void expect_together(const std::string& suffix, const std::vector<Case>& lanes) {
  for_all_four(suffix, lanes, [](const auto& label, const auto& r) { expect_lanes(label, r); });
}

template <Floating T>
void expect_step(const CosineAndSine<T>& step, const std::array<Unsigned<T>, 4>& expected) {
  EXPECT_EQ(
      (std::array{bits(step.cos_lo), bits(step.cos_hi), bits(step.sin_hi), bits(step.sin_lo)}),
      expected);
}

TEST(sincos, StepTables) {
  expect_step(__ocl_quib_ssin_data_ha[1], {0xb99de7df, 0x3f800000, 0x3cc90ab0, 0xb005c998});
  expect_step(__ocl_quib_ssin_data_ha[32], {0xbe95f61a, 0x3f800000, 0x3f3504f3, 0x324fe77a});
  expect_step(__ocl_quib_ssin_data_ha[43], {0xbbe8b648, 0x3f000000, 0x3f5ebe05, 0x32c6f953});
  expect_step(__ocl_quib_ssin_data_ha[64], {0, 0, 0x3f800000, 0});
  expect_step(__ocl_quib_ssin_data_ha[128], {0, 0xbf800000, 0, 0});
  EXPECT_EQ(bits(__ocl_quib_ssin_data_ha[17].sin_lo), 0x316a3b63U);
  expect_step(__ocl_quib_dsin_data_ha[1],
              {0xbf13bd2c8da49511, 0x3ff0000000000000, 0x3f8921d1fcdec784, 0x3c29878ea0000000});
  expect_step(__ocl_quib_dsin_data_ha[64],
              {0x3fca827999fcef32, 0x3fe0000000000000, 0x3fe6a09e667f3bcd, 0xbc8bdd3400000000});
  expect_step(__ocl_quib_dsin_data_ha[128], {0, 0, 0x3ff0000000000000, 0});
}

TEST(sincos, FloatFastPath) {
  expect_alone("f", {{-0.0, -0.0, 1},
                     {0x1p-149, 0x1p-149, 1},
                     {0.5, f32(0x3ef57744), f32(0x3f60a940)},
                     {-2, f32(0xbf68c7b7), f32(0xbed51132)},
                     {f32(0x3fc90fdb), 1, f32(0xb33bbd2e)},
                     {f32(0x40490fdb), f32(0xb3bbbd2e), -1},
                     {10000, f32(0xbe9c797d), f32(0xbf73c074)}});
  expect_alone("f_native", {{-0.0, -0.0, f32(0x3f800473)},
                            {0.5, f32(0x3ef57d80), f32(0x3f60aab8)},
                            {f32(0x3fc90fdb), f32(0x3f800473), f32(0xb33bbd2e)},
                            {f32(0x40490fdb), f32(0xb3bbbd2e), f32(0xbf800474)},
                            {10000, f32(0xbe9c7b5a), f32(0xbf73ba2f)},
                            {quiet_nan, quiet_nan, quiet_nan}});
}

TEST(sincos, FloatLargePathInBothGrades) {
  for (const char* suffix : {"f", "f_native"}) {
    expect_alone(suffix, {{f32(0x461c4001), f32(0xbe9cf359), f32(0xbf73acdd)},
                          {1e5, f32(0x3d126d55), f32(0xbf7fd61c)},
                          {f32(0xff7fffff), f32(0x3f0599b3), f32(0x3f5a5f96)}});
  }
}

TEST(sincos, DoubleWorkedValues) {
  expect_alone("", {{-0.0, -0.0, 1},
                    {0x1p-1074, 0x1p-1074, 1},
                    {1, f64(0x3feaed548f090cee), f64(0x3fe14a280fb5068b)},
                    {-1e22, f64(0x3feb453ab76bf397), f64(0x3fe0be2cef01c8f4)}});
  expect_values("sin", {{f64(0x3ff921fb54442d18), f64(0x3fefffffffffffff)},
                        {f64(0x400921fb54442d18), f64(0x3ca1a62633145c07)},
                        {f64(0x7fefffffffffffff), f64(0x3f7452fc98b34e97)}});
  expect_values("cos", {{f64(0x3ff921fb54442d18), f64(0x3c91a62633145c07)},
                        {6381956970095103 * 0x1p797, f64(0xbc214ae72e6ba22f)}});
}

TEST(sincos, DoubleNativeHasNoLargePath) {
  expect_alone("_native", {{-0.0, -0.0, f64(0x3ff0000001a004d0)},
                           {f64(0x400921fb54442d18), f64(0x3ca1a62633145c00), -1.0000000060538703},
                           {inf, quiet_nan, quiet_nan}});
  expect_values("sin_native", {{1, f64(0x3feaed548cb812e8)}, {1e300, -inf}});
  expect_values("cos_native", {{1e16, -0.7777137191504839}, {1e17, f64(0xc0a0ca5249b5f3ce)}});
  expect_values("sincos_native", {{1e16, 0.772418103829148, 9.163558775530904}});
}

TEST(sincos, TheOperationsDifferInTheirLastBits) {
  // The cosine of sincos is reduced otherwise, and only it is even to the bit.
  expect_values("cosf",
                {{f32(0x41c90fda), 1}, {f32(0x461b0499), f32(0x3f7fffff)}, {f32(0xc61b0499), 1}});
  expect_values("sincosf", {{f32(0x41c90fda), f32(0xb5a22169), f32(0x3f7fffff)}});
  expect_values("cosf_native", {{f32(0xc0490fdb), f32(0xbf800473)}});
  expect_values("sincosf_native", {{f32(0xc0490fdb), f32(0x33bbbd2e), f32(0xbf800474)}});
  expect_values("cos", {{15663.98097079871, 1}, {-15663.98097079871, f64(0x3fefffffffffffff)}});

  // Next to a multiple of pi, each double cosine is right where the other gives 0x3fefffffffffffff.
  expect_values("cos", {{f64(0x40a019c501fbacda), 1}});
  expect_values("sincos", {{f64(0x40a3a28c59d54330), f64(0xbd95ee4e6ebf3f3f), 1}});

  // The double sine has other coefficients, and on the large path another order of summation.
  const double large = f64(0x57190d34469cc395);
  expect_values("sin", {{1.4375, f64(0x3fefb75490a83c2c)}, {large, f64(0xbfed053acc0966e1)}});
  expect_values("sincos", {{1.4375, f64(0x3fefb75490a83c2b)},
                           {large, f64(0xbfed053acc0966e0), f64(0xbfdaf7bdbb3001d7)}});
}

// Each result here is the sine or cosine correctly rounded, and is not what the order of summation
// of another large path would give: that of sin and cos, that of the sine of sincos, or that of its
// cosine. The two orders of sincos part only where an inner sum crosses a power of two.
TEST(sincos, DoubleLargePathOrdersOfSummation) {
  expect_values("sin", {{f64(0x6cad3efcce90dd95), f64(0xbfe5fa396a1136e0)}});
  expect_values("cos", {{f64(0x5cd27979fd72e1bd), f64(0xbfefe55541bbb7b1)}});
  expect_values("sincos",
                {{f64(0x5e482b8aba605ccd), f64(0x3fac012198010394), f64(0xbfeff3bca90e6ba3)},
                 {f64(0x70abbbcced88c1a0), f64(0x3fecd0bc94dec174), f64(0x3fdbd5573feb6b1d)}});

  // Only the order of the cosine of sincos rounds this one down, one ulp below the truth. The
  // value is that of its steps, done one by one in scalar doubles.
  expect_values("sincos",
                {{f64(0x712522f477ee273f), f64(0xbfeff3bca90e6b7f), f64(0xbfac012198012d45)}});
}

// A lane of 0.5 shows which path its vector took.
TEST(sincos, DoubleLimits) {
  const auto expect_limit = [](const char* label, double last, double fast, double large) {
    expect_lanes(label, {{last}, {0.5, fast}});
    expect_lanes(label, {{f64(bits(last) + 1)}, {0.5, large}});
  };
  expect_limit("sin", 0x1p24, f64(0x3fdeaee8744b05ef), f64(0x3fdeaee8744b05f0));
  expect_limit("sincos", -0x1p23, f64(0x3fdeaee8744b05ef), f64(0x3fdeaee8744b05f0));
  for (const double last : {f64(0x415fffff9b7812af), f64(0xc16000003243f6a9)}) {
    expect_limit("cos", last, f64(0x3fec1528065b7d4e), f64(0x3fec1528065b7d50));
  }
}

TEST(sincos, OneLargeLaneTakesTheWholeVector) {
  const auto expect_path = [](const char* suffix, const Case& small, const Case& other) {
    for (const int width : {2, 3, 4, 8, 16}) {
      for (const int position : {0, width / 2, width - 1}) {
        std::vector<Case> lanes(width, small);
        lanes[position] = other;
        expect_together(suffix, lanes);
      }
    }
  };
  const Case large_float = {20000, f32(0x3f14fcf4), f32(0x3f502ddb)};
  expect_path("f", {2, f32(0x3f68c7b7), f32(0xbed51133)}, large_float);
  expect_path("f_native", {0.5, f32(0x3ef57744), f32(0x3f60a940)}, large_float);
  expect_path("", {0.5, f64(0x3fdeaee8744b05f0), f64(0x3fec1528065b7d50)},
              {1e22, f64(0xbfeb453ab76bf397), f64(0x3fe0be2cef01c8f4)});

  // A NaN is not large.
  const Case nan = {quiet_nan, quiet_nan, quiet_nan};
  expect_path("f", {2, f32(0x3f68c7b7), f32(0xbed51132)}, nan);
  expect_path("", {0.5, f64(0x3fdeaee8744b05ef), f64(0x3fec1528065b7d4e)}, nan);
}

// Each of these lanes shows the path of its vector. An infinity would send it the other way, and
// to the callout, if it counted.
TEST(sincos, LanesBeyondTheWidthChooseNoPath) {
  const auto expect_fast = [](const std::string& suffix, const std::vector<Case>& rows) {
    for_all_four(suffix, rows,
                 [](const auto& label, const auto& r) { expect_values_beside(label, r, inf); });
  };
  expect_fast("f", {{2, f32(0x3f68c7b7), f32(0xbed51132)}});
  expect_values_beside("sinf", {{4, f32(0xbf41bdce)}}, inf);
  expect_fast("f_native", {{0.5, f32(0x3ef57d80), f32(0x3f60aab8)}, {0, 0, f32(0x3f800473)}});
  expect_fast("", {{0.5, f64(0x3fdeaee8744b05ef), f64(0x3fec1528065b7d4e)}});
}

TEST(sincos, ZerosKeepTheirSignBesideALargeLane) {
  for (const char* suffix : {"f", "f_native"}) {
    expect_together(suffix, {{20000, f32(0x3f14fcf4), f32(0x3f502ddb)},
                             {-0.0, -0.0, 1},
                             {0, 0, 1},
                             {-1e-7F, -1e-7F, 1}});
  }
  expect_together("", {{inf, quiet_nan, quiet_nan}, {-0.0, -0.0, 1}, {0, 0, 1}});
}

TEST(sincos, InfinitiesAndNansOnTheLargePath) {
  const float invalid = f32(0xffc00000);
  expect_together("f", {{inf, invalid, invalid},
                        {-inf, invalid, invalid},
                        {f32(0x7fa00000), f32(0x7fe00000), f32(0x7fe00000)},
                        {f32(0xffc00001), f32(0xffc00001), f32(0xffc00001)}});
  expect_together("",
                  {{-inf, f64(0xfff8000000000000), f64(0xfff8000000000000)},
                   {f64(0x7ff0000000000001), f64(0x7ff8000000000001), f64(0x7ff8000000000001)}});
  expect_together("f_native", {{-inf, f32(0xbf7990fc), f32(0x3e6420b4)},
                               {f32(0x7fc00000), f32(0x3f676bd8), f32(0xbedae880)}});
  expect_flags("sinf", {{inf, FE_INVALID}});
  expect_flags("sincos", {{-inf, FE_INVALID}});
}

// At width 1, sincosreg's float pair fills lanes 0 and 1, and the native sincos's sine lane 0 only:
// the lanes above are zeros, on either path, whatever the caller left above the argument. The
// general sincos leaves them undefined.
TEST(sincos, AScalarFloatResultHasZerosAboveIt) {
  struct Row {
    const char* label;
    int result_bytes;
  };
  for (const auto [label, result_bytes] :
       {Row{"sincosregf", 8}, Row{"sincosregf_native", 8}, Row{"sincosf_native", 4}}) {
    for (const std::string& tier : all_tiers) {
      for (const float x : {0.5F, f32(0x461c4001)}) {
        Caller caller(operation(label), tier, 1);
        std::byte* xmm0 = caller.machine->xmm;
        std::fill(xmm0, xmm0 + 16, std::byte{0xa5});  // -0x1.4b4b4ap-52 in every lane
        caller.put_arguments(std::vector{Arguments{to_bits(x)}});
        caller.call();
        EXPECT_TRUE(
            std::all_of(xmm0 + result_bytes, xmm0 + 16, [](auto b) { return b == std::byte{}; }))
            << label << "(" << x << ") in " << tier;
      }
    }
  }
}

TEST(sincos, Callouts) {
  for (const Callout& callout :
       std::vector<Callout>{__ocl_quib_ssin_cout_rare, __ocl_quib_dsin_cout_rare,
                            __ocl_quib_scos_cout_rare, __ocl_quib_dcos_cout_rare}) {
    expect_callout(callout, {{-inf, quiet_nan, cout_domain}, {quiet_nan, quiet_nan, cout_ok}});
  }
  expect_callout(__ocl_quib_dsincosreg_cout_rare, {{inf, quiet_nan, quiet_nan, cout_domain}});

  const float finite = 1;
  float sine = 2;
  float cosine = 3;
  EXPECT_EQ(__ocl_quib_ssincos_cout_rare(&finite, &sine, &cosine), cout_ok);
  EXPECT_EQ(std::pair(sine, cosine), std::pair(2.0F, 3.0F));
}

}  // namespace
}  // namespace quib::test
