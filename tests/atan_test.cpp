#include "atan/callouts.h"
#include "atan/tables/breakpoints.h"
#include "support/expect.h"

namespace quib::test {
namespace {

using namespace quib::atan;

constexpr double pi = f64(0x400921fb54442d18);
constexpr float pi_f = f32(0x40490fdb);
constexpr float three_quarters_pi_f = f32(0x4016cbe4);
constexpr float above_quarter_pi_f = f32(0x3f490fdc);

const Only j3_float4 = {.tiers = {"j3"}, .widths = {4}};
const Only j3_other_widths = {.tiers = {"j3"}, .widths = {1, 2, 3, 8, 16}};
const Only before_j3 = {.tiers = {"j1", "j2"}};

// Each row is {y, x, angle}. Adds the mirror images in the x axis.
template <Floating T>
std::vector<Case> with_either_y(const std::vector<std::array<T, 3>>& rows) {
  std::vector<Case> both;
  for (const auto& [y, x, angle] : rows) {
    both.insert(both.end(), {{y, x, angle}, {-y, x, -angle}});
  }
  return both;
}

template <Floating T>
void expect_edges(std::string_view label, double half_turn) {
  const auto eighths = [&](int n) { return static_cast<T>(n * (half_turn / 4)); };
  constexpr T far = infinity<T>;
  constexpr T tiny = std::numeric_limits<T>::denorm_min();
  expect_values(label, with_either_y<T>({{0, 0, 0},
                                         {0, tiny, 0},
                                         {2, far, 0},
                                         {far, far, eighths(1)},
                                         {5, 0, eighths(2)},
                                         {tiny, -0.0, eighths(2)},
                                         {far, -3, eighths(2)},
                                         {far, -far, eighths(3)},
                                         {0, -0.0, eighths(4)},
                                         {0, -3, eighths(4)},
                                         {2, -far, eighths(4)}}));
  expect_values(label, {{quiet_nan, 0, quiet_nan},
                        {quiet_nan, -inf, quiet_nan},
                        {inf, quiet_nan, quiet_nan},
                        {-0.0, quiet_nan, quiet_nan},
                        {1, quiet_nan, quiet_nan}});
}

// Slopes beyond the range of T, between arguments that the fast paths take: the angle is that of an
// axis, or the slope itself where that is still a T.
template <Floating T>
void expect_extreme_slopes(std::string_view label, double half_turn) {
  constexpr T low = by_precision<T>(0x1p-125F, 0x1p-1020);
  constexpr T high = by_precision<T>(0x1.fffffep122F, 0x1.fffffffffffffp992);
  const auto turns = [&](double n) { return static_cast<T>(n * half_turn); };
  expect_values(label, with_either_y<T>({{low, high, 0},
                                         {high, low, turns(0.5)},
                                         {low, -high, turns(1)},
                                         {high, -low, turns(0.5)}}));
}

// The native grade has the axes, but not the origin or the points at infinity.
template <Floating T>
void expect_native_edges(std::string_view label, T half_turn) {
  expect_values(
      label, with_either_y<T>(
                 {{0, 1, 0}, {1, 0, half_turn / 2}, {1, -0.0, half_turn / 2}, {0, -1, half_turn}}));
  expect_values(label, {{0, -0.0, quiet_nan}, {inf, 1, quiet_nan}, {1, -inf, quiet_nan}});
}

TEST(atan, AxesAndInfinities) {
  expect_edges<float>("atan2f", pi);
  expect_edges<double>("atan2", pi);
  expect_edges<float>("atan2pif", 1);
  expect_edges<double>("atan2pi", 1);
  expect_extreme_slopes<float>("atan2f", pi);
  expect_extreme_slopes<double>("atan2", pi);
  expect_extreme_slopes<float>("atan2pif", 1);
  expect_extreme_slopes<double>("atan2pi", 1);
  expect_values("atan2f", with_either_y<float>({{0x1p-125, 4, 0x1p-127}}));
  expect_values("atan2", with_either_y<double>({{0x1p-1020, 0x1p10, 0x1p-1030}}));
  expect_native_edges<float>("atan2f_native", pi_f);
  expect_native_edges<double>("atan2_native", pi);
  expect_native_edges<float>("atan2pif_native", 1);
  expect_native_edges<double>("atan2pi_native", 1);
}

// A NaN comes out quiet with its payload. j3's kernels of one register clear its sign.
template <Floating T>
void expect_nan_sign(std::string_view label, T signalling, T quiet, int one_register) {
  const std::vector<Case> kept = {{signalling, quiet}, {-signalling, -quiet}, {-quiet, -quiet}};
  std::vector<int> other_widths = all_widths;
  std::erase(other_widths, one_register);
  expect_values(label, kept, before_j3);
  expect_values(label, kept, {.tiers = {"j3"}, .widths = other_widths});
  expect_values(label, {{signalling, quiet}, {-signalling, quiet}, {-quiet, quiet}},
                {.tiers = {"j3"}, .widths = {one_register}});
}

TEST(atan, ANaNLosesItsSignOnlyOnJ3AtTheBasicWidth) {
  expect_nan_sign("atanf", f32(0x7fa00123), f32(0x7fe00123), 4);
  expect_nan_sign("atan", f64(0x7ff4000000000123), f64(0x7ffc000000000123), 2);
}

TEST(atan, EndsOfTheLine) {
  expect_values("atanf", {{-0.0, -0.0}, {0x1p-149, 0x1p-149}, {-inf, -pi_f / 2}});
  expect_values("atan", {{-0.0, -0.0}, {0x1p-1074, 0x1p-1074}, {-inf, -pi / 2}});
  expect_values("atanpif", {{-0.0, -0.0}, {f32(0x7cffffff), 0.5}, {0x1p123, 0.5}, {-inf, -0.5}});
  expect_values("atanpi", {{-0x1p-1074, -0.0},
                           {0x1p-1020, 2.833052026607821e-308},
                           {0x1.fffffffffffffp992, 0.5},
                           {-inf, -0.5}});
  expect_values("atanf_native", {{-0.0, -0.0}, {f32(0xff7fffff), -pi_f / 2}, {inf, quiet_nan}});
  expect_values("atan_native", {{-0.0, -0.0}, {0x1p1022, pi / 2}, {inf, quiet_nan}});
  expect_values("atanpif_native", {{-0.0, -0.0}, {f32(0x7f7fffff), 0.5}, {inf, quiet_nan}});
  expect_values("atanpi_native", {{-0.0, -0.0}, {-0x1p1022, -0.5}, {inf, quiet_nan}});
}

TEST(atan, WorkedValues) {
  expect_values("atanf", {{-1, -above_quarter_pi_f}, {0.75, 0.643501103F}}, before_j3);
  expect_values("atanf", {{1.03125, 0x1.9a000cp-1}}, before_j3);
  expect_values("atanf", {{1.03125, 0x1.9a000ap-1}}, j3_float4);
  expect_values("atan2f",
                with_either_y<float>({{1, 1, above_quarter_pi_f}, {1, -1, three_quarters_pi_f}}));
  expect_values("atan", {{-1, -pi / 4},
                         {0.5, 0.46364760900080615},
                         {0.75, 0.6435011087932845},
                         {0x1.00e793c8f0622p+0, 0x1.9306e06ec381cp-1},
                         {2, 1.1071487177940904}});
  expect_values("atan2", with_either_y<double>({{3, 3, pi / 4},
                                                {3, -3, 3 * pi / 4},
                                                {1, 2, 0.46364760900080615},
                                                {2, 1, 1.1071487177940904},
                                                {1, -2, 2.677945044588987}}));
  expect_values("atanpi", {{-1, -0.25}, {0.75, 0.20483276469913347}});

  // j3 divides. A reciprocal one ulp off either way would give another last bit here.
  expect_values("atanpi", {{1.875, 0x1.604c7a4a11c61p-2}, {-1.875, -0x1.604c7a4a11c61p-2}},
                {.tiers = {"j3"}});
  expect_values("atan2pi", with_either_y<double>({{8, 8, 0.25}, {8, -8, 0.75}}));
}

// On the diagonal, the fast paths and the callouts differ in the last bit.
TEST(atan, WhereTheCalloutsTakeOver) {
  const auto diagonal = [](auto v, auto angle) { return Case{v, v, angle}; };
  const std::vector<Case> outside = {diagonal(f32(0x00ffffff), pi_f / 4),
                                     diagonal(0x1p123, pi_f / 4)};
  expect_values("atan2f", outside, before_j3);
  expect_values("atan2f", {diagonal(0x1p-125, above_quarter_pi_f),
                           diagonal(f32(0x7cffffff), above_quarter_pi_f)});
  expect_values("atan2f",
                {diagonal(0x1p-149, above_quarter_pi_f), diagonal(0x1p127, above_quarter_pi_f)},
                j3_float4);
  expect_values("atan2pi",
                {diagonal(0x1.fffffffffffffp-1021, 0.24999999999999997), diagonal(0x1p-1020, 0.25),
                 diagonal(0x1p992, 0.25), diagonal(0x1p993, 0.24999999999999997)});

  // Below 2^-1020 j3's atan22 keeps a lane on its fast path, an ulp from the callout here.
  const std::array<double, 2> first = {0x1.e75697734d7c1p-1021, 0x1.613ad965eda32p-1021};
  const std::array<double, 2> second = {0x1.d04544735af1cp-1021, -0x1.2a99ad7185ddap-1021};
  const auto point = [](std::array<double, 2> p, double angle) { return Case{p[0], p[1], angle}; };
  const std::vector<Case> by_callout = {point(first, 0x1.e320ce6243c47p-1),
                                        point(second, 0x1.123876affd91bp+1)};
  expect_values("atan2", by_callout, before_j3);
  expect_values("atan2", by_callout, {.tiers = {"j3"}, .widths = {1, 3, 4, 8, 16}});
  expect_values("atan2", {point(first, 0x1.e320ce6243c46p-1), point(second, 0x1.123876affd91cp+1)},
                {.tiers = {"j3"}, .widths = {2}});
}

TEST(atan, OnlyFloat4OnJ3DependsOnItsNeighbours) {
  const auto beside_a_zero = [](float angle) {
    return std::vector<Case>{{1, 1, angle}, {1, 0, pi_f / 2}, {-1, 1, -angle}, {0, 1, 0}};
  };
  expect_lanes("atan2f", beside_a_zero(above_quarter_pi_f), before_j3.tiers);
  expect_lanes("atan2f", beside_a_zero(pi_f / 4), {"j3"});
  expect_lanes("atan2f", {{1, 1, above_quarter_pi_f}, {0, 1, 0}, {-0.0, -3, -pi_f}, {1, 2}});
  expect_lanes("atan2", {{-0.0, -0.0, -pi}, {1, 2, 0.46364760900080615}});
}

// j3's atan2f4 has a fit of its own on its fast path, and works in double on its scalar path.
TEST(atan, Float4OnJ3HasItsOwnArithmetic) {
  const std::vector<Case> elsewhere = {
      {2, 3, 0x1.2d0eb0p-1}, {-0.875, 1.875, -0x1.bf1b32p-2}, {4, -3.5, 0x1.25127ap+1}};
  expect_values("atan2f", elsewhere, before_j3);
  expect_values("atan2f", elsewhere, j3_other_widths);
  expect_values("atan2f",
                {{2, 3, 0x1.2d0eaep-1}, {-0.875, 1.875, -0x1.bf1b30p-2}, {4, -3.5, 0x1.25127cp+1}},
                j3_float4);
  expect_lanes("atan2f",
               {{5.875, -2.75, 0x1.011966p+1},
                {4, -3.5, 0x1.25127ap+1},
                {-0.875, 1.875, -0x1.bf1b32p-2},
                {1, -0.0, pi_f / 2}},
               {"j3"});
}

TEST(atan, Flags) {
  expect_flags("atanf", {{0, FE_DIVBYZERO}}, before_j3);
  expect_flags("atan2", {{0, -1, FE_INEXACT}, {0x1p-1074, 1, FE_UNDERFLOW}}, before_j3);
}

// Most of these arguments the exports keep on their fast paths.
TEST(atan, CalloutValues) {
  expect_callout(__ocl_quib_datan2_cout_rare,
                 {{1, 0x1p54, 0x1p-54, cout_ok},
                  {1, -0x1p54, pi, cout_ok},
                  {0x1p-1074, 1, 0x1p-1074, cout_ok},
                  {0x1p54, 1, pi / 2, cout_ok},
                  {0x1p54, -1, 1.5707963267948968, cout_ok},
                  {0x1p74, -1, pi / 2, cout_ok},
                  {0x1p1000, 0x1p1000, pi / 4, cout_ok},
                  {0x1p-1030, -0x1p-1030, 3 * pi / 4, cout_ok},
                  {quiet_nan, 1, quiet_nan, cout_ok},
                  {1, 0x1p53, 0x1p-53, cout_ok},
                  {1, 8, 0x1.fd5ba9aac2f6ep-4, cout_ok},
                  {0x1.fffffffffffffp-4, 1, 0x1.fd5ba9aac2f6dp-4, cout_ok}});
  expect_callout(__ocl_quib_datan2pi_cout_rare,
                 {{0x1p-1074, 0x1p-1074, 0.24999999999999997, cout_ok}, {-1, -1, -0.75, cout_ok}});
  expect_callout(__ocl_quib_datanpi_cout_rare, {{-1, -0.25, cout_ok}, {0x1p54, 0.5, cout_ok}});
  expect_callout(
      __ocl_quib_datan_cout_rare,
      {{-0.0, -0.0, cout_ok}, {-inf, -pi / 2, cout_ok}, {quiet_nan, quiet_nan, cout_ok}});
  expect_callout(__ocl_quib_satan_cout_rare,
                 {{0x1p-149, 0x1p-149, cout_ok}, {1, pi_f / 4, cout_ok}, {inf, pi_f / 2, cout_ok}});
}

// The exports send them extreme arguments only.
TEST(atan, CalloutsOnAllTheirPaths) {
  for (const Sampler& magnitude : {logarithmic(0x1p-60, 0x1p60), logarithmic(0.05, 8)}) {
    const Sampler x = either_sign(magnitude);
    expect_callout_within(__ocl_quib_satan_cout_rare, "atanf", ulps(0.501), {x});
    expect_callout_within(__ocl_quib_satanpi_cout_rare, "atanpif", ulps(0.501), {x});
    expect_callout_within(__ocl_quib_satan2_cout_rare, "atan2f", ulps(0.501), {x, x});
    expect_callout_within(__ocl_quib_satan2pi_cout_rare, "atan2pif", ulps(0.501), {x, x});
    expect_callout_within(__ocl_quib_datan_cout_rare, "atan", ulps(0.55), {x});
    expect_callout_within(__ocl_quib_datan2_cout_rare, "atan2", ulps(0.55), {x, x});

    // At worst a rounded slope (1 ulp) meets a rounded 1 / pi (0.56) in a rounded product (0.5).
    expect_callout_within(__ocl_quib_datanpi_cout_rare, "atanpi", ulps(2.06), {x});
    expect_callout_within(__ocl_quib_datan2pi_cout_rare, "atan2pi", ulps(2.06), {x, x});
  }

  // A subnormal x gives slopes past the end of the table.
  expect_callout_within(
      __ocl_quib_datan2_cout_rare, "atan2", ulps(1),
      {logarithmic(0x1p-1000, 0x1p-970), either_sign(logarithmic(0x1p-1074, 0x1p-1040))});
}

TEST(atan, BreakpointTable) {
  const auto entry = [](int j) {
    return std::array{bits(_drudAtanHATab[j].hi), bits(_drudAtanHATab[j].lo)};
  };
  using Bits2 = std::array<uint64_t, 2>;
  EXPECT_EQ(entry(0), (Bits2{0x3fc3d6eee8000000, 0x3df8cc4d8b0d1d86}));
  EXPECT_EQ(entry(7), (Bits2{0x3ff0d38f30000000, 0xbe4d22fb0b7a1b84}));
  EXPECT_EQ(entry(50), (Bits2{0x3ff921fb20000000, 0x3e310f9e51366146}));
  EXPECT_EQ(entry(113), (Bits2{0x3ff921fb58000000, 0xbe4dde9740145fcc}));
}

}  // namespace
}  // namespace quib::test
