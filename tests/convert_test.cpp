/*
 * Pins the conversions between floating point and integers to exact results in four rounding
 * modes. expect_modes puts a mode between a family and a suffix, so one table of rows can run over
 * several families. The rows sit at ties, at the edges of the integer ranges and at NaN and
 * infinity. Two tests differ: one takes its operations from the catalogue and looks at the spare
 * lane of a width of 3, and the other runs under a changed rounding mode, which it has to restore.
 */
#include "support/caller.h"
#include "support/catalogue.h"
#include "support/expect.h"

namespace quib::test {
namespace {

// Each row has the argument, then its result in rtn, down, up and rtz, or one result for all four.
void expect_modes(std::string_view family, std::string_view suffix, const std::vector<Case>& rows,
                  const Only& only = {}) {
  const std::string modes[] = {"rtn", "down", "up", "rtz"};
  for (const Case& row : rows) {
    for (int mode = 0; mode < 4; ++mode) {
      const std::string label = std::string(family).append(modes[mode]).append(suffix);
      // In {0.5, 0, 0, 1, 0} mode 2 takes row[3], so "up" must give 1. A row needs two or five
      // entries, or its columns would no longer match the modes.
      expect_values(label, {{row[0], row.at(row.size() == 2 ? 1 : 1 + mode)}}, only);
    }
  }
}

// What x86 conversions return when the result does not fit. Read as signed, it is INT32_MIN.
constexpr uint32_t indefinite32 = 0x80000000;
constexpr uint64_t indefinite64 = 0x8000000000000000;

TEST(convert, RoundsInTheNamedMode) {
  for (const char* family : {"cvtfptoi32", "cvtfptoi64"}) {
    for (const char* suffix : {"nosatf", "satf", "nosat", "sat"}) {
      // -2.5 is a tie and goes to the even -2, down to -3, and up or towards zero to -2. 8388607.5
      // is 2^23 - 0.5, the largest float with a fraction; the odd 8388609 beyond it must come
      // through unchanged.
      expect_modes(family, suffix,
                   {{-0.0, 0},
                    {0.5, 0, 0, 1, 0},
                    {1.5, 2, 1, 2, 1},
                    {-2.5, -2, -3, -2, -2},
                    {-0x1p-149, 0, -1, 0, 0},
                    {8388607.5, 8388608, 8388607, 8388608, 8388607},
                    {8388609, 8388609}});
    }
  }
  expect_modes("cvtfptoi64", "sat",
               {{-4503599627370495.5, -4503599627370496, -4503599627370496, -4503599627370495,
                 -4503599627370495},
                {4503599627370497, 4503599627370497}});
}

// Rounding |x| would give 5 for -5.2 rounded down, and 6 for -5.5 and 1 for -0.7 rounded up.
TEST(convert, UnsignedWithoutSaturationRoundsThenDropsTheSign) {
  for (const char* family : {"cvtfptou32", "cvtfptou64"}) {
    for (const char* suffix : {"nosatf", "nosat"}) {
      expect_modes(family, suffix,
                   {{-1, 1},
                    {-0.25, 0, 1, 0, 0},
                    {-2.5, 2, 3, 2, 2},
                    {-5.2F, 5, 6, 5, 5},
                    {-5.5, 6, 6, 5, 5},
                    {-0.7F, 1, 1, 0, 0},
                    {-4294967040, 0xffffff00}});
    }
  }
  expect_modes("cvtfptou64", "nosatf", {{f32(0xdf7fffff), 0xffffff0000000000}});
}

TEST(convert, WhatDoesNotFitIsIndefinite) {
  // Rounding comes before the range check: to nearest, 2147483647.5 becomes 2^31, which does not
  // fit, but down it becomes INT32_MAX.
  expect_modes("cvtfptoi32", "nosat",
               {{2147483647.5, indefinite32, INT32_MAX, indefinite32, INT32_MAX}});
  expect_modes("cvtfptou32", "nosat",
               {{4294967295.4, UINT32_MAX, UINT32_MAX, indefinite32, UINT32_MAX},
                {2147483648.5, 0x80000000, 0x80000000, 0x80000001, 0x80000000},
                {quiet_nan, indefinite32}});
  expect_modes("cvtfptoi64", "nosatf",
               {{f32(0x5effffff), 0x7fffff8000000000}, {0x1p63, indefinite64}});
  expect_modes(
      "cvtfptou64", "nosat",
      {{0x1.fffffffffffffp63, 0xfffffffffffff800}, {0x1p64, indefinite64}, {-inf, indefinite64}});
}

// Unsigned and without saturation, it is the magnitude of the rounded value that must fit.
TEST(convert, ANegativeValueWhoseRoundedMagnitudeDoesNotFitIsIndefinite) {
  // To nearest and down, -4294967295.5 becomes -2^32, whose magnitude is one too large. Up and
  // towards zero leave 4294967295.
  expect_modes("cvtfptou32", "nosat",
               {{-4294967295.5, indefinite32, indefinite32, UINT32_MAX, UINT32_MAX},
                {-0x1.0000000000001p32, indefinite32}});
  for (const char* suffix : {"nosatf", "nosat"}) {
    expect_modes("cvtfptou32", suffix, {{-0x1p32, indefinite32}, {0x1p32, indefinite32}});
    expect_modes("cvtfptou64", suffix, {{-0x1p64, indefinite64}, {0x1p64, indefinite64}});
  }
  expect_modes(
      "cvtfptou64", "nosat",
      {{-0x1.fffffffffffffp63, 0xfffffffffffff800}, {-0x1.0000000000001p64, indefinite64}});
}

TEST(convert, Saturates) {
  for (const char* suffix : {"satf", "sat"}) {
    expect_modes("cvtfptoi32", suffix, {{0x1p31, INT32_MAX}, {-inf, INT32_MIN}, {-quiet_nan, 0}});
    expect_modes("cvtfptou32", suffix, {{0x1p32, UINT32_MAX}, {-0x1p31, 0}, {quiet_nan, 0}});
    expect_modes("cvtfptoi64", suffix, {{0x1p63, INT64_MAX}, {-0x1p63, INT64_MIN}, {quiet_nan, 0}});
    expect_modes("cvtfptou64", suffix, {{0x1p64, UINT64_MAX}, {-1, 0}, {quiet_nan, 0}});
  }
}

TEST(convert, IntegersRoundCorrectly) {
  // 0xffffff80 lies halfway between the floats 4294967040 and 2^32, and the tie goes to the even
  // 2^32.
  expect_modes("cvtu32tofp", "f", {{0, 0.0}, {0xffffff80, 0x1p32, 4294967040, 0x1p32, 4294967040}});
  expect_modes("cvti32tofp", "f",
               {{INT32_MIN, -0x1p31}, {-16777217, -16777216, -16777218, -16777216, -16777216}});
  expect_modes("cvtu32tofp", "", {{UINT32_MAX, 4294967295.0}});
  expect_modes("cvtu64tofp", "",
               {{0xfffffffffffffc00, 0x1p64, 0x1p64 - 2048, 0x1p64, 0x1p64 - 2048}});
  expect_modes("cvti64tofp", "",
               {{0, 0.0},
                {INT64_MIN, -0x1p63},
                {-INT64_MAX, -0x1p63, -0x1p63, -0x1p63 + 1024, -0x1p63 + 1024}});
}

// Ties that only the lowest bits break, and a lower half that carries into the next binade.
TEST(convert, LongToFloatRoundsOnce) {
  // Floats from 2^63 on are 2^40 apart, so 2^63 + 2^39 is a tie and stays at 2^63, and one more
  // unit sends it up. Rounding to double first would drop that unit and bring the tie back.
  expect_modes("cvtu64tofp", "f",
               {{0x8000008000000000, 0x1p63, 0x1p63, f32(0x5f000001), 0x1p63},
                {0x8000008000000001, f32(0x5f000001), 0x1p63, f32(0x5f000001), 0x1p63},
                {0x800000800001, f32(0x57000001), 0x1p47, f32(0x57000001), 0x1p47},
                {0x3fffffffffff, 0x1p46, f32(0x567fffff), 0x1p46, f32(0x567fffff)}});
  expect_modes("cvti64tofp", "f",
               {{-0x800000800001, f32(0xd7000001), f32(0xd7000001), -0x1p47, -0x1p47}});
}

TEST(convert, TheSpareLaneHoldsTheConvertedFill) {
  for (const Operation* op : operations_matching("^convert/")) {
    const LaneType from = op->arguments[0];
    const Arguments fill = {nearest(from, is_floating(from) ? 0.75 : 1)};
    const Arguments others = {nearest(from, 5)};
    for (const std::string& tier : all_tiers) {
      Caller caller(*op, tier, 3);
      caller({&others, 1});
      // The arguments passed are 5, so a lane that converted one of them would not match the
      // reference, which is taken of 0.75 or, from an integer, of 1.
      EXPECT_EQ(value_of(op->results[0], caller.result(3)[0]), op->reference(fill)[0])
          << op->symbol(tier, 3);
    }
  }
}

TEST(convert, TheSse41TierIgnoresTheCurrentRoundingMode) {
  // A conversion that followed this mode would turn 2.5 into 3, where the rtn column wants 2.
  std::fesetround(FE_UPWARD);
  for (const char* suffix : {"satf", "sat"}) {
    expect_modes("cvtfptoi32", suffix, {{2.5, 2, 2, 3, 2}}, {.tiers = {"j3"}});
  }
  // The mode outlives the test, so without this the later ones on this thread would round upward.
  std::fesetround(FE_TONEAREST);
}

}  // namespace
}  // namespace quib::test
