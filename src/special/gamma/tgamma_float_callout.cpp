// Γ(x) of a float, computed in double. Largest error: 0.503 ulp, over every argument.
#include "special/gamma/callouts.h"
#include "special/gamma/tgamma_method.h"

namespace quib::gamma {
namespace {

// Positive arguments stay below this, so they get no further than row 35 / 8 = 4 and never see the
// scaled row 5. Comparing a float with it is exact, as the float is widened.
constexpr double _overflow_boundary = 0x1.1852200000000p5;  // 35.0401

// Γ has its minimum at 1 + this.
constexpr double _local_minimum = 0x1.d8b618d5af8fep-2;  // 0.4616

// Γ(z) on the quarters of [1, 2), each to 2e-10. The variable is z - 1, except on [1.25, 1.5),
// where it is the distance from the minimum.
constexpr double _tgamma_A100_table[] = {
    -0x1.9909648921868p-2, 0x1.96ffeeea8520fp-1, -0x1.e3720f7720b4dp-1, 0x1.f4857a010ca3bp-1,
    -0x1.d0800d93449b8p-1, 0x1.fa648d144911cp-1, -0x1.2788ccd545aa4p-1, 0x1.fffffffe9209ep-1};
// Expanded about the minimum, so the linear coefficient is almost zero, -2e-10, and the constant
// is the least value of Γ, 0.8856.
constexpr double _tgamma_A125_table[] = {
    -0x1.421236426936cp-4, 0x1.f237514f36691p-5, -0x1.7e7f83a546ebep-4,  0x1.496a01a545163p-3,
    -0x1.0bade710a10b9p-3, 0x1.b6c5465bbef1fp-2, -0x1.e86a39d8452ebp-33, 0x1.c56dc82a39aa2p-1};
constexpr double _tgamma_A150_table[] = {
    -0x1.4730b51795867p-6, 0x1.f4203e3816c7bp-4, -0x1.59d31be3ab42ap-2, 0x1.3c90cc8f09147p-1,
    -0x1.85b427dbd23e4p-1, 0x1.e65557ab26771p-1, -0x1.245971df735b8p-1, 0x1.ffc613ae7fbc8p-1};
// The constant, 0.9978, is the fit carried down to z = 1, far outside its piece. It must not be
// replaced by the true Γ(1) = 1, since the other coefficients were fitted along with it.
constexpr double _tgamma_A175_table[] = {
    -0x1.746a85137617ep-8, 0x1.96e37d09735f3p-5, -0x1.6f0e707560916p-3, 0x1.b262d949175bep-2,
    -0x1.3c24ac40ac0bbp-1, 0x1.c56a80a977ca5p-1, -0x1.1c1aedfb25495p-1, 0x1.fee1e644b2022p-1};

// Γ(2 + f), Γ(8 + f), Γ(16 + f), ..., and last Γ(40 + f) * _tgamma_A40_inv, each to 2e-10.
constexpr FactoredPolynomial<double, 6> _tgamma_A_table[] = {
    {0x1.21ad881741977p-17,
     {{0x1.9efd1ba0cb3b4p1, 0x1.e17d2f0535c02p1},
      {0x1.fb35378ff4822p0, 0x1.0689240f7fac8p2},
      {0x1.9ce68f695b198p-2, 0x1.48f8e197396acp2},
      {-0x1.8c30ac900da03p0, 0x1.c601959f1249cp2},
      {-0x1.032270413b896p2, 0x1.563147ddccf8dp3},
      {-0x1.f171a4c0d6827p2, 0x1.3406d0480a21cp4}}},
    {0x1.6f6db91d0d4ccp-1,
     {{0x1.6222bae0b793bp1, 0x1.0542098f53cfcp1},
      {0x1.2452733473edap1, 0x1.32c1309ad6c81p1},
      {0x1.545828f7b73c5p0, 0x1.99c905a249b75p1},
      {-0x1.bd210578764dfp-4, 0x1.2b972ae0e533dp2},
      {-0x1.10ef3326fddb3p1, 0x1.d7331e19bd2e1p2},
      {-0x1.492b817f99c0fp2, 0x1.a06807295ef57p3}}},
    {0x1.9b2b73795ed57p31,
     {{0x1.0131002867596p1, 0x1.14e07da5e9983p0},
      {0x1.aa362d5d1b6f2p0, 0x1.53b76bf81e2c0p0},
      {0x1.eb1f345bc2769p-1, 0x1.e62ff83456f73p0},
      {-0x1.3bbe6e7f3316fp-3, 0x1.7e33478a114c4p1},
      {-0x1.cb6985697db6dp0, 0x1.4051e0269a3dcp2},
      {-0x1.15bee3bfc3b3bp2, 0x1.29d4227468edbp3}}},
    {0x1.29d5b5167c6c3p68,
     {{0x1.af7bd498384dep0, 0x1.879af3243d8c1p-1},
      {0x1.62ad8b4d1c3d2p0, 0x1.ec7debb14ce1ep-1},
      {0x1.8943cbbb4b727p-1, 0x1.6da9ed737707ep0},
      {-0x1.b39d466e11756p-3, 0x1.2a29e9e0c782cp1},
      {-0x1.abcadcd004c32p0, 0x1.017b79ba80bcbp2},
      {-0x1.fade97c097ec9p1, 0x1.e941dc3c4de80p2}}},
    {0x1.ff4ca9b0dddf0p107,
     {{0x1.7ecb3a0e8fe5cp0, 0x1.35852df14e200p-1},
      {0x1.3815a8516316bp0, 0x1.8c7610359f642p-1},
      {0x1.4ce76da1b5783p-1, 0x1.2e43139cbf563p0},
      {-0x1.0524db460bc4ep-2, 0x1.f96dc3474a606p0},
      {-0x1.9abd8fcc000c3p0, 0x1.bcf750ec16173p1},
      {-0x1.dd89969a4195bp1, 0x1.ac14e02ea701cp2}}},
    {0x1.0000000000000p0,
     {{0x1.5dce4d8193097p0, 0x1.0368ae288f6bfp-1},
      {0x1.1b0d8c4974ffap0, 0x1.513ae4215a70cp-1},
      {0x1.231deb11d847ap-1, 0x1.068851118ab46p0},
      {-0x1.251ecafd7e935p-2, 0x1.bf7c7bb46bf7dp0},
      {-0x1.8fb450194caeap0, 0x1.8f960f7141b8bp1},
      {-0x1.c9658e030a6c4p1, 0x1.83ba08134397bp2}}},
};
// Belongs to the last row and has to change with it. At f = 0 that row gives 11.31, the product of
// its constants, which is Γ(40) = 2.04e46 times this 5.55e-46. The reciprocal in the reflection
// then holds the factor inverted, and one multiplication by it cancels it.
constexpr double _tgamma_A40_inv = 0x1.954eaedbcc440p-151;

// sin(πa) / π = a + a^3 * p(a^2), to 5e-14, with p a linear factor times three quadratics.
struct SineProduct {
  // In a^2, with the slope before the constant, as horner expects.
  double linear_factor[2];
  Quadratic<double> quadratics[3];
};
// At a = 0 the four constants multiply to p(0) = -1.645, which is -π^2 / 6, as the series of the
// sine demands.
constexpr SineProduct _tgamma_sin_table = {{0x1.0fc992ff39e13p-22, -0x1.144b2760626e2p-19},
                                           {{-0x1.6fb0d377656ccp3, 0x1.541d7abecefcap6},
                                            {0x1.fb15f95a22324p0, 0x1.ce58f4a41c6e7p7},
                                            {-0x1.3d59a47dbfcd3p3, 0x1.453786302c61ep5}}};

struct InDouble {
  using Wide = double;

  static constexpr double overflow_boundary = _overflow_boundary;
  // The float next below -43 is 2^-18 away from the pole, where |Γ| is about 2^18 / 43! = 4.3e-48.
  // That is less than half the smallest subnormal, 7e-46, so it rounds to zero.
  static constexpr float underflow_boundary = -43;
  // Has to be a float: near 2^23 floats are 1 apart, so the sum with a rounds to an integer, while
  // a double of this size would keep the fraction. For a = 2.75 the nearest integer is 3 and the
  // distance to the pole 0.25.
  static constexpr float shifter = 0x1.8p23F;
  static constexpr const auto& rows = _tgamma_A_table;
  // Row i > 0 starts at 8 i, but row 0 at 2. So x = 10.5 takes Γ(8.5) * 9.5 * 8.5, while x = 7.5
  // goes down five steps to Γ(2.5).
  static constexpr int stride = 8;
  static constexpr double last_row_scale = _tgamma_A40_inv;

  // An error of 2e-10 is about 0.003 ulp of a float, so the final rounding still decides nearly
  // everything. The tests run downwards, so each one needs only its lower bound.
  static double gamma_from_one_to_two(double z) {
    if (z >= 1.75) {
      return horner(z - 1, _tgamma_A175_table);
    }
    if (z >= 1.5) {
      return horner(z - 1, _tgamma_A150_table);
    }
    if (z >= 1.25) {
      return horner(z - (1 + _local_minimum), _tgamma_A125_table);
    }
    return horner(z - 1, _tgamma_A100_table);
  }

  static double sin_pi_over_pi(double a) {
    const double square = a * a;
    // The factor a^2 goes in at the start, so that after the loop the product is a^2 * p(a^2).
    double product = horner(square, _tgamma_sin_table.linear_factor) * square;
    unrolled<3>([&](int i) {
      const auto [linear, constant] = _tgamma_sin_table.quadratics[i];
      product *= (square + linear) * square + constant;
    });
    // For a tiny a the product fades and the result is a itself, which keeps the relative accuracy
    // that the reciprocal in the reflection needs.
    return product * a + a;
  }
};

}  // namespace

extern "C" [[gnu::flatten]] cout_status __ocl_quib_stgamma_cout_rare(const float* x,
                                                                     float* result) {
  return Tgamma<InDouble, float>::callout(*x, result);
}

}  // namespace quib::gamma
