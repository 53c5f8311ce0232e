/*
 * Checks the gamma and log-gamma exports at fixed arguments, then goes beneath them to the scalar
 * callouts, the logarithms and rounding helpers they build on, and the fitted tables. Exports are
 * found by label in the catalogue, while callouts run directly on slots of bits that hold the
 * argument first and the results after it. Helpers and tables are compared with MPFR at 192 bits,
 * so that errors below the last bit of a double still show. The x87 tests swap the control word
 * around a single callout and must put the old word back, because later code on the same thread
 * computes under it.
 */
#include <fpu_control.h>

#include <array>
#include <bit>
#include <tuple>

#include "special/gamma/callouts.h"
#include "special/gamma/float_rounding.h"
#include "special/gamma/lgamma_double_pieces.h"
#include "special/gamma/lgamma_float_pieces.h"
#include "special/gamma/log_double.h"
#include "special/gamma/log_extended.h"
#include "special/gamma/tables/gamma_rows.h"
#include "special/gamma/tables/lgamma_roots.h"
#include "support/caller.h"
#include "support/catalogue.h"
#include "support/describe.h"
#include "support/expect.h"

namespace quib::test {
namespace {

using namespace quib::gamma;

// ---- Values

TEST(gamma, TgammaValues) {
  // Between negative integers the sign alternates, hence minus at -0.5, plus at -1.5 and minus at
  // -2.5. Near zero gamma is 1/x, so the subnormal 2^-127 has the finite result 2^127. The
  // argument 35.040096 gives a result just below FLT_MAX.
  expect_values("tgammaf", {{1, 1},
                            {2, 1},
                            {3, 2},
                            {11, 3628800},
                            {0.5, 1.7724539F},
                            {-0.5, -3.5449078F},
                            {-1.5, 2.3632717F},
                            {-2.5, -0.94530874F},
                            {35.040096F, 3.4027979e38F},
                            {0x1p-127, 0x1p127}});
  // Both ends of the range are here: the subnormal 2^-1023 gives the finite 2^1023, and -177.5
  // gives the smallest subnormal instead of zero.
  expect_values("tgamma", {{1, 1},
                           {2, 1},
                           {19, 6402373705728000.0},
                           {0.5, 1.772453850905516},
                           {-0.5, -3.544907701811032},
                           {0x1p-1023, 0x1p1023},
                           {-177.5, 0x1p-1074}});
}

TEST(gamma, LgammaValues) {
  // The third column is the sign of gamma, since the logarithm is of its absolute value. Gamma is
  // about -3.54 at -0.5, which gives ln 3.54 = 1.2655 and sign -1; at -1.5 it is about 2.36, which
  // gives 0.86 and sign 1.
  expect_values("lgammarf", {{1, 0, 1},
                             {2, 0, 1},
                             {3, 0.6931472F, 1},
                             {0.5, 0.5723649F, 1},
                             {-0.5, 1.2655121F, -1},
                             {-1.5, 0.860047015376481F, 1},
                             {-1e-30F, 69.077553F, -1}});
  // The arguments near -2.7477 and -2.4570 lie beside zeros of the function, where the absolute
  // value of gamma passes 1. Results of about 1e-16 must keep their full relative accuracy there,
  // which a difference of two larger terms would lose.
  expect_values("lgammar", {{1, 0, 1},
                            {2, 0, 1},
                            {0.5, 0.5723649429247001, 1},
                            {-0.5, 1.2655121234846454, -1},
                            {0x1p-1074, 744.4400719213812, 1},
                            {-1e-300, 690.7755278982137, -1},
                            {512, 2679.822147001309, 1},
                            {2.5599833278516383e305, 1.7976931348623157e308, 1},
                            {-2.7476826467274127, 1.733509244024501e-16, -1},
                            {-2.4570247382208006, 5.619192358950097e-17, -1},
                            {-16.5, f64(0xc03eefb6ed92d5d8), -1},
                            {-20.5, -42.70719597482576, -1},
                            {-512.5, -2688.0356359984057, -1}});
}

// The spare lane of width 3 goes to the callout like the others, and its sign is stored too.
TEST(gamma, TheSpareLaneHasItsOwnResultAndSign) {
  for (const char* label : {"lgammarf", "lgammar"}) {
    const Operation& op = operation(label);
    Caller caller(op, "j1", 3);
    caller(std::vector<Arguments>(3, {Number(-0.5).as(op.arguments[0])}));
    // The reference has the precision of the result type, 24 or 53 bits, so MPFR does the one
    // rounding and the later conversion has nothing left to round.
    Mpfr expected(0.75, op.results[0] == LaneType::f32 ? 24 : 53);
    int sign = 0;
    mpfr_lgamma(expected, &sign, expected, MPFR_RNDN);
    EXPECT_EQ(caller.result(3)[0], nearest(op.results[0], expected.value())) << label;
    EXPECT_EQ(caller.result(3)[1], Number(1).as(op.results[1])) << label;
    // Lane 2 was given -0.5 and has sign -1, while the spare lane has sign 1 from its fill of
    // 0.75. The two differ, so a sign copied from a neighbour would be noticed.
    EXPECT_EQ(caller.result(2)[1], Number(-1).as(op.results[1])) << label;
  }
}

// ---- Special arguments

TEST(gamma, TgammaStatuses) {
  // The float 0x420c2910 is the one right after 35.040096, whose result is still finite in
  // TgammaValues. A signalling NaN comes back with its quiet bit set and its payload kept,
  // 0x7fa00001 as 0x7fe00001. From 2^23 on every float is an integer, so -0x1p23 is a domain
  // error, whereas just above 2^22 halves still exist and -4194306.5 gives a signed zero. The sign
  // of such a zero follows the interval: minus at -40.5, plus at -43.5.
  expect_callout(__ocl_quib_stgamma_cout_rare, {{f32(0x7fa00001), f32(0x7fe00001), cout_ok},
                                                {inf, inf, cout_ok},
                                                {-inf, quiet_nan, cout_domain},
                                                {-0.0, -inf, cout_singularity},
                                                {-0x1p-128, -inf, cout_overflow},
                                                {f32(0x420c2910), inf, cout_overflow},
                                                {-43, quiet_nan, cout_domain},
                                                {-4194305, quiet_nan, cout_domain},
                                                {-0x1p23, quiet_nan, cout_domain},
                                                {-40.5, -0.0, cout_ok},
                                                {-43.5, 0, cout_underflow},
                                                {-4194306.5, -0.0, cout_underflow}});
  // The argument 2^-1024 is half of the 2^-1023 that TgammaValues still allows, and its reciprocal
  // 2^1024 no longer fits a double. Between 2^51 and 2^52 doubles are spaced by a half, so -0x1p51
  // - 1 has to be recognised as an integer among non-integers.
  expect_callout(__ocl_quib_dtgamma_cout_rare,
                 {{f64(0x7ff4000000000001), f64(0x7ffc000000000001), cout_ok},
                  {-inf, quiet_nan, cout_domain},
                  {0, inf, cout_singularity},
                  {0x1p-1024, inf, cout_overflow},
                  {171.62437695630274, inf, cout_overflow},
                  {-0x1p51 - 1, quiet_nan, cout_domain},
                  {-184.5, -0.0, cout_ok},
                  {-185.5, 0, cout_underflow},
                  {-186.5, -0.0, cout_underflow}});
}

TEST(gamma, LgammaStatuses) {
  // Negative integers are poles with sign 1; negative zero alone has sign -1. All the arguments
  // are exact in float and in double, which lets one table serve both callouts.
  const std::vector<Case> in_both_precisions = {
      {quiet_nan, quiet_nan, 1, cout_ok}, {-inf, inf, 1, cout_ok},
      {0, inf, 1, cout_singularity},      {-0.0, inf, -1, cout_singularity},
      {-1, inf, 1, cout_singularity},     {-2, inf, 1, cout_singularity},
      {-0x1p70, inf, 1, cout_singularity}};
  expect_callout(__ocl_quib_slgammar_cout_rare, in_both_precisions);
  expect_callout(__ocl_quib_dlgammar_cout_rare, in_both_precisions);
  // These two callouts deliver no sign, so their rows have only argument, result and status.
  expect_callout(__ocl_quib_slgamma_cout_rare, {{f32(0x7c44af8e), inf, cout_overflow}});
  expect_callout(__ocl_quib_dlgamma_cout_rare, {{f64(0x7f5754d9278b51a8), inf, cout_overflow}});
}

TEST(gamma, SpecialResultsRaiseTheirFlags) {
  for (const char* label : {"tgammaf", "tgamma"}) {
    // The arguments 200 and -200.5 are out of range even for double, where the overflow starts
    // near 171.62, so the same rows hold for both precisions.
    expect_flags(label, {{0, FE_DIVBYZERO},
                         {-3, FE_INVALID},
                         {-inf, FE_INVALID},
                         {200, FE_OVERFLOW},
                         {-200.5, FE_UNDERFLOW}});
  }
  // A negative integer is a pole here and raises FE_DIVBYZERO, while tgamma raises FE_INVALID at
  // the same argument.
  expect_flags("lgammaf", {{-0.0, FE_DIVBYZERO}, {-3, FE_DIVBYZERO}, {0x1p127, FE_OVERFLOW}});
  expect_flags("lgamma", {{-0.0, FE_DIVBYZERO}, {-3, FE_DIVBYZERO}, {0x1p1023, FE_OVERFLOW}});
}

// ---- The x87 control word

fpu_control_t exchange_control_word(fpu_control_t word) {
  // The word in force is stored before the new one is loaded, in one asm statement so that nothing
  // comes between them. The memory clobber keeps the compiler from moving loads and stores across
  // the switch.
  fpu_control_t old = 0;
  asm volatile("fnstcw %0; fldcw %1" : "=m"(old) : "m"(word) : "memory");
  return old;
}

// The result's bits under the given control word, which must be in force again afterwards.
Bits call_with_control_word(fpu_control_t chosen, const Callout& callout, double x) {
  // Slot 0 takes the argument and slot 1 the result. The third slot is room for the sign that the
  // lgammar callouts store after it.
  Bits slots[3] = {Number(x).as(callout.types[0])};
  const fpu_control_t usual = exchange_control_word(chosen);
  callout.call(slots);
  // This exchange does two jobs: it restores the usual word and returns the one the callout left
  // behind. A callout that forgot to undo its change of precision fails here, and the tests that
  // follow still start from the usual word.
  EXPECT_EQ(exchange_control_word(usual), chosen) << "at " << x;
  return slots[1];
}

Bits call_at_precision(fpu_control_t precision, const Callout& callout, double x,
                       fpu_control_t rounding = _FPU_RC_NEAREST) {
  // _FPU_EXTENDED and _FPU_RC_ZERO have both bits of their fields set, so the mask clears
  // precision and rounding and keeps the exception masks. Clearing has to come first because
  // _FPU_SINGLE is zero and could not be selected by an OR alone. With _FPU_DOUBLE and
  // _FPU_RC_ZERO, 0x037f becomes 0x007f and then 0x0e7f.
  const fpu_control_t others = _FPU_DEFAULT & ~(_FPU_EXTENDED | _FPU_RC_ZERO);
  return call_with_control_word(others | rounding | precision, callout, x);
}

// They change the precision alone, and only for the time of the call: under another rounding
// control they compute as they would at full precision with it.
TEST(gamma, DoubleTgammaAndLgammaSetTheirOwnPrecision) {
  for (const Callout callout : {__ocl_quib_dtgamma_cout_rare, __ocl_quib_dlgamma_cout_rare}) {
    int changed_by_rounding = 0;
    for (const double x :
         {quiet_nan, inf,   -inf, 0.0,  1e-320, 0.3,   1.0,  1.7,   3.3,    20.1,
          600.1,     1e308, -0.3, -1.3, -2.45,  -2.75, -3.0, -16.3, -180.3, -600.3}) {
      Bits full[2];
      for (const int r : {0, 1}) {
        const fpu_control_t rounding = r == 0 ? _FPU_RC_NEAREST : _FPU_RC_ZERO;
        // The reference is taken at extended precision under the same rounding control, and the
        // two reduced precisions must reproduce it bit for bit.
        full[r] = call_at_precision(_FPU_EXTENDED, callout, x, rounding);
        for (const fpu_control_t reduced : {_FPU_SINGLE, _FPU_DOUBLE}) {
          EXPECT_EQ(call_at_precision(reduced, callout, x, rounding), full[r])
              << "at " << x << " with rounding control " << rounding;
        }
      }
      // Counts the arguments at which truncating changes the result. If a callout loaded a
      // complete control word of its own, both entries would agree everywhere and the count would
      // stay 0.
      changed_by_rounding += full[0] != full[1] ? 1 : 0;
    }
    EXPECT_GT(changed_by_rounding, 3) << "so the test can see a lost rounding control";
  }
}

TEST(gamma, TheOtherLogGammasComputeAtTheCallersPrecision) {
  for (const Callout& callout :
       std::vector<Callout>{__ocl_quib_slgamma_cout_rare, __ocl_quib_slgammar_cout_rare,
                            __ocl_quib_dlgammar_cout_rare}) {
    // The opposite case: these three leave the precision field alone, so the shorter significand
    // of _FPU_SINGLE has to show in the result at 1.125.
    EXPECT_NE(call_at_precision(_FPU_SINGLE, callout, 1.125),
              call_at_precision(_FPU_EXTENDED, callout, 1.125));
  }
}

// ---- Helpers and tables, to more bits than a result shows

constexpr int ample_bits = 192;

// The result is the absolute value of (value - truth) / truth, formed at 192 bits and rounded only
// at the end. The truth must not be zero.
Wide relative_error(mpfr_ptr value, mpfr_ptr truth) {
  Mpfr error(0, ample_bits);
  mpfr_sub(error, value, truth, MPFR_RNDN);
  mpfr_div(error, error, truth, MPFR_RNDN);
  return std::fabs(error.value());
}

template <class T>
Wide largest_error(T (*function)(T), auto reference, const Sampler& sampler) {
  Random random;
  Wide largest = 0;
  for (int i = 0; i < 2000; ++i) {
    // The sample is rounded to T before either side sees it, so function and reference get the
    // same argument and the rounding is not counted as error.
    const auto x = static_cast<T>(sampler(random));
    Mpfr truth(x, ample_bits);
    reference(truth, truth, MPFR_RNDN);
    largest = std::max(largest, relative_error(Mpfr(function(x)), truth));
  }
  return largest;
}

TEST(gamma, LogarithmsAreGoodToTheirLastBit) {
  for (const Sampler& sampler :
       {uniform(0.5, 2), near(1), logarithmic(0x1p-1074, 0x1p-1000), logarithmic(1e-300, 1e300)}) {
    // The limits are relative, which makes arguments near 1 the hard ones: at 1 + 2^-20 the
    // logarithm is about 2^-20, so own_logl may be off by about 2^-83 there.
    EXPECT_LT(largest_error(lgamma_float::own_log, mpfr_log, sampler), 0x1p-52);
    EXPECT_LT(largest_error(lgamma_double::own_logl, mpfr_log, sampler), 0x1p-63);
  }
}

TEST(gamma, TheExtendedLogarithmTakesAnyArgument) {
  using lgamma_double::own_logl;
  // Extended numbers below 2^-16382 are subnormal, so this range runs from the smallest one up to
  // the first normal ones.
  EXPECT_LT(largest_error(own_logl, mpfr_log, logarithmic(0x1p-16445L, 0x1p-16380L)), 0x1p-63);
  EXPECT_EQ(own_logl(1), 0);
  EXPECT_EQ(own_logl(inf), inf);
  EXPECT_EQ(own_logl(0), -inf);
  EXPECT_EQ(own_logl(-0.0), -inf);
  for (const double x : {quiet_nan, -1.0, -inf}) {
    EXPECT_TRUE(std::isnan(own_logl(x))) << x;
  }
}

TEST(gamma, PiecesAreChosenByTheNearestDouble) {
  // In extended precision the argument is below 2, but its nearest double is 2, and the result is
  // the exact zero that belongs to 2.
  EXPECT_EQ(lgamma_float::own_lgammaf_pos(2 - 0x1p-55L), 0);
  // 0.87 lies below the pieces and yields 0. The next argument is also below 0.875, by 2^-60, but
  // rounds to it as a double and so must be taken into a piece.
  EXPECT_EQ(lgamma_double::own_lgamma_pos(0.87), 0);
  EXPECT_NE(lgamma_double::own_lgamma_pos(0.875 - 0x1p-60L), 0);
}

TEST(gamma, RoundingHelpersAgreeWithLibm) {
  // The halves are ties and go to the even neighbour, 2.5 to 2 and 3.5 to 4. The large magnitudes
  // sit around 2^22, where the spacing of floats grows to a half, and 8388607.5 is the last float
  // that is not an integer. Comparing bits also tells -0 from 0, as for the ceiling of -0.3.
  for (const float magnitude :
       {0.0F, 1e-40F, 0.3F, 0.5F, 0.7F, 1.0F, 1.5F, 2.5F, 3.5F, 7.25F, 4194303.75F, 4194304.5F,
        4194305.0F, 8388607.5F, 1e30F, infinity<float>}) {
    for (const float x : {magnitude, -magnitude}) {
      EXPECT_EQ(bits(lgamma_float::own_ceilf(x)), bits(std::ceil(x))) << x;
      EXPECT_EQ(bits(lgamma_float::own_nearbyintf(x)), bits(std::nearbyint(x))) << x;
    }
  }
}

TEST(gamma, FittedRowsOfGammaAreGoodTo62Bits) {
  for (int m = 1; m < 12; ++m) {
    const auto& [scale, factors] = tgamma_double::_tgamma_A_table[m];
    for (int i = 0; i <= 64; ++i) {
      const double f = i / 64.0;
      Mpfr product(scale, ample_bits);
      for (const auto& [linear, constant] : factors) {
        Mpfr factor(linear, ample_bits);
        // Each factor is a quadratic with leading coefficient 1: f + linear, then times f plus
        // constant. The product of them starts from the scale and stands for gamma at 16m + f, so
        // m = 2 and i = 32 give gamma(32.5).
        mpfr_add_d(factor, factor, f, MPFR_RNDN);
        mpfr_fma(factor, factor, Mpfr(f), Mpfr(constant), MPFR_RNDN);
        mpfr_mul(product, product, factor, MPFR_RNDN);
      }
      Mpfr truth(16 * m + f, ample_bits);
      mpfr_gamma(truth, truth, MPFR_RNDN);
      // Row 11 holds gamma(176 + f) times _tgamma_A176_inv, so the reference needs the same
      // factor.
      mpfr_mul(truth, truth, Mpfr(m == 11 ? tgamma_double::_tgamma_A176_inv : 1), MPFR_RNDN);
      // Both limits are below 2^-62, which is about 2.17e-19.
      EXPECT_LT(relative_error(product, truth), m == 11 ? 2.1e-19 : 2e-19) << m << ", " << f;
    }
  }
}

TEST(gamma, FittedRootPolynomialsAreGoodTo58Bits) {
  const auto check = [](const RootInterval& interval, const auto& polynomial) {
    for (int i = 0; i <= 32; ++i) {
      const double x = std::lerp(interval.lower, interval.upper, i / 32.0);
      Mpfr truth(x, ample_bits);
      int sign = 0;
      mpfr_lgamma(truth, &sign, truth, MPFR_RNDN);
      // The distance from the centre is formed in Extended, since one rounded to double would add
      // an error of its own to what is measured.
      const Extended value = even_odd(Extended{x} - interval.centre, polynomial);
      EXPECT_LT(relative_error(Mpfr(value), truth), 0x1p-58) << x;
    }
  };
  // Row 0 is not measured in this loop; SampleEntries looks at some of its coefficients.
  for (int row = 1; row < 13; ++row) {
    check(lgamma_double::_LRIB[row], lgamma_double::_LRP[row]);
    check(lgamma_double::_RRIB[row], lgamma_double::_RRP[row]);
  }
}

// Given entries, bit for bit.
TEST(gamma, SampleEntries) {
  const auto& first_row = tgamma_double::_tgamma_A_table[0];
  EXPECT_EQ(first_row.scale, f80({0x810e496a1afec895, 0x3fe1}));
  // An f80 is given as its 64-bit significand and then its sign and exponent word. Here the
  // exponent is 0x4000 - 0x3fff = 1, which makes the value about 2 * 1.8676 = 3.735.
  EXPECT_EQ(first_row.factors[0].linear, f80({0xef0e85c9ae40abe2, 0x4000}));
  EXPECT_EQ(first_row.factors[10].constant, f80({0xdaca49b73974f6c9, 0x4002}));
  EXPECT_EQ(tgamma_double::_tgamma_A_table[10].scale, f80({0xc3b693f344b0e6fe, 0x439a}));
  EXPECT_EQ(tgamma_double::_tgamma_A176_inv, f80({0xba5d5869211696ff, 0x3bec}));

  // Leading coefficient first: b16 of the left polynomial, b15 of the right one, and b0 last.
  EXPECT_EQ(lgamma_double::_LRP[0][16], f80({0xc7dc2985d3b44557, 0x3fca}));
  // The coefficient is rounded to double first, so this pins down its leading 53 bits only.
  EXPECT_EQ(bits(static_cast<double>(lgamma_double::_LRP[0][0])), 0x41aeb7998dbe2b2c);
  EXPECT_EQ(lgamma_double::_LRP[1][0], 0);
  EXPECT_EQ(lgamma_double::_RRP[0][15], f80({0x8191db68ff4366a1, 0x3fc9}));
  EXPECT_EQ(bits(static_cast<double>(lgamma_double::_RRP[0][0])), 0x40bfcf8b90be7f6b);
}

// Each pair sums to -ln __libm_rcp_table_256[j]. The extended logarithm's has 40 bits in hi, which
// comes first; the other one's has 21 bits in hi, which comes second.
TEST(gamma, TablesOfLogarithms) {
  using Words = std::array<uint64_t, 2>;
  EXPECT_EQ(std::bit_cast<Words>(__libm_logl_table_256[255]),
            (Words{0x3fe62643fecfc000, 0xbd745e873ae25ed1}));
  EXPECT_EQ(std::bit_cast<Words>(__libm_logl_table_256[0]),
            (Words{0x3f60040155d5a000, 0xbce76218f98e1114}));
  for (int j = 0; j < 256; ++j) {
    Mpfr truth(__libm_rcp_table_256[j], ample_bits);
    mpfr_log(truth, truth, MPFR_RNDN);
    mpfr_neg(truth, truth, MPFR_RNDN);
    const auto [hi, lo] = __libm_logl_table_256[j];
    const auto [short_lo, short_hi] = std::bit_cast<Words>(__libm_log_table_256[j]);
    // A double has 52 stored fraction bits and an implied leading one. Thirteen clear bits leave
    // 39 + 1 = 40 significant ones, and the 32 clear bits of the next check leave 20 + 1 = 21.
    EXPECT_EQ(bits(hi) & 0x1fff, 0) << j;
    EXPECT_EQ(short_hi & 0xffffffff, 0) << j;
    for (const auto& [sum_hi, sum_lo, limit] :
         {std::tuple{hi, lo, 2e-28}, std::tuple{f64(short_hi), f64(short_lo), 0x1p-72}}) {
      // The two parts are added at 192 bits, as a sum in double would round away most of the low
      // part.
      Mpfr sum(sum_hi, ample_bits);
      mpfr_add_d(sum, sum, sum_lo, MPFR_RNDN);
      EXPECT_LT(relative_error(sum, truth), limit) << j;
    }
  }
}

}  // namespace
}  // namespace quib::test
