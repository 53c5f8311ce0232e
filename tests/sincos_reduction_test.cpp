/*
 * Checks the reduction of large angles in two stages: first the table of windows into the bits of
 * 1/(2 pi), then the function that reduces an angle to a step number and a remainder in two parts.
 * Results are compared by their bits, so the sign of a zero and the last place of the low part
 * count.
 */
#include <gtest/gtest.h>

#include "sincos/reduction.h"

namespace quib::test {
namespace {

using namespace quib::sincos;

template <class Word>
std::array<Word, 3> words(const TurnWindow<Word>& window) {
  return {window.high, window.middle, window.low};
}

TEST(sincos, ReductionTables) {
  using Short = std::array<uint32_t, 3>;
  // The index is the exponent field of x. Entry 150, where the significand is a plain integer,
  // starts at the first bits of 1/(2 pi). Lower entries shift them right: entry 127 by 23 places,
  // and entry 57 by 93, which leaves one bit of the 96.
  EXPECT_EQ(words(__ocl_quib_ssin_reduction_data[56]), (Short{0, 0, 0}));
  EXPECT_EQ(words(__ocl_quib_ssin_reduction_data[57]), (Short{0, 0, 1}));
  EXPECT_EQ(words(__ocl_quib_ssin_reduction_data[127]),
            (Short{0x00000051, 0x7cc1b727, 0x220a94fe}));
  EXPECT_EQ(words(__ocl_quib_ssin_reduction_data[150]),
            (Short{0x28be60db, 0x9391054a, 0x7f09d5f4}));
  EXPECT_EQ(words(__ocl_quib_ssin_reduction_data[255]),
            (Short{0x9a6ee06d, 0xb14acc9e, 0x21c820ff}));
  using Long = std::array<uint64_t, 3>;
  EXPECT_EQ(words(__ocl_quib_dsin_reduction_data[885]), (Long{0, 0, 0}));
  EXPECT_EQ(words(__ocl_quib_dsin_reduction_data[886]), (Long{0, 0, 1}));
  EXPECT_EQ(words(__ocl_quib_dsin_reduction_data[1023]),
            (Long{0x000000000000028b, 0xe60db9391054a7f0, 0x9d5f47d4d377036d}));
  EXPECT_EQ(words(__ocl_quib_dsin_reduction_data[1075]),
            (Long{0x28be60db9391054a, 0x7f09d5f47d4d3770, 0x36d8a5664f10e410}));
  EXPECT_EQ(words(__ocl_quib_dsin_reduction_data[2047]),
            (Long{0x9eeb1faf97c5ecf4, 0x1ce7de294a4ba9af, 0xed7ec47e35742158}));
}

template <Floating T>
void expect_reduced(T x, Unsigned<T> step, Unsigned<T> hi, Unsigned<T> lo) {
  // The argument fills the vector, and lane 0 stands for all of them.
  const ReducedAngle<T> angle = reduce_large_argument(Simd<T>(x));
  EXPECT_EQ((std::array{angle.step[0], bits(angle.hi[0]), bits(angle.lo[0])}),
            (std::array{step, hi, lo}))
      << x;
}

TEST(sincos, ReductionOfWorkedValues) {
  // A float step is 1/256 of a turn: 3 is 122.2 steps, so step 122 leaves about 0.00567. Negating
  // x negates the remainder and turns step 165 into 256 - 165 = 91.
  expect_reduced(3.0F, 122, 0x3bb9c73b, 0xadfb0000);
  expect_reduced(10001.0F, 181, 0x3c20099b, 0x2ff14800);
  expect_reduced(1e30F, 165, 0x3b967b15, 0xaef4a000);
  expect_reduced(-1e30F, 91, 0xbb967b15, 0x2ef4a000);
  // Double has 512 steps to a turn, so 3 is at step 244 with the same remainder.
  expect_reduced(3.0, 244, 0x3f7738e75e0a09b9, 0x3c1b472ea0000000);
  expect_reduced(1e22, 429, 0xbf5a723bb965ba48, 0xbbda58d780000000);
  expect_reduced(-1e22, 83, 0x3f5a723bb965ba48, 0x3bda58d780000000);
  expect_reduced(1e300, 334, 0x3f40e9d86dbd9c4c, 0x3bdca0bdc0000000);
  expect_reduced(0x1.0000000000001p-20, 0, 0x3eb0000000000001, 0);
}

TEST(sincos, ReductionPassesTinyArguments) {
  for (const float x : {-0.0F, 0x1p-149F, -0x1p-20F}) {
    expect_reduced(x, 0, bits(x), 0);
    expect_reduced(double{x}, 0, bits(double{x}), 0);
  }
}

}  // namespace
}  // namespace quib::test
