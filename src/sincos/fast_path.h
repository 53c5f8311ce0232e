// The fast path of the sine family: x = n pi + r with |r| <= pi/2, and an odd polynomial for sin r.
// The precisions and grades differ in the number of parts of pi and in the degree.
#pragma once

#include "frame/arithmetic.h"
#include "frame/callout.h"
#include "frame/constants.h"
#include "sincos/polynomials.h"

namespace quib::sincos {

template <Floating T, int PartsOfPi, int Degree>
struct SineData {
  using Register = Simd<T>;

  Row<T> limit = infinity<T>;  // beyond it lies the large path
  Row<T> pi[PartsOfPi];        // all but the last are so short that their multiples are exact
  SinePolynomial<T, Degree / 2> polynomial;

  Row<T> inverse_pi = by_precision<T>(0x1.45f306p-2F, 0x1.45f306dc9c883p-2);
  Row<T> shifter = by_precision<T>(0x1.8p23F, 0x1.8p52);
  Row<T> half_pi = by_precision<T>(0x1.921fb6p0F, 0x1.921fb54442d18p0);
  Row<T> half = 0.5F;
  Row<T> sign_mask = -0.0F;
};

// Each serves all four operations, except that the double sine has a polynomial of its own.

inline constexpr SineData<float, 4, 9> __ocl_quib_ssin_data = {
    .limit = 10000,
    .pi = {0x1.92p1F, 0x1.fb4p-11F, 0x1.444p-23F, 0x1.68c234p-38F},
    .polynomial = float_sine};

inline constexpr SineData<float, 3, 5> __ocl_quib_ssin_native_data = {
    .limit = 10000,
    .pi = {0x1.92p1F, 0x1.fb4p-11F, 0x1.4442d2p-23F},
    .polynomial = native_float_sine};

inline constexpr SineData<double, 4, 15> __ocl_quib_dsin_data = {
    .limit = 0x1p24,
    .pi = {0x1.921fb4p1, 0x1.4442dp-23, 0x1.846988p-47, 0x1.8cc51701b839ap-71},
    .polynomial = double_sine};

inline constexpr SineData<double, 4, 15> __ocl_quib_dcos_data = {
    .limit = 0x1p23,
    .pi = {0x1.921fb4p1, 0x1.4442dp-23, 0x1.846988p-47, 0x1.8cc51701b839ap-71},
    .polynomial = {{-0x1.9f0ba3b75f5aep-41, 0x1.60e677429ef0bp-33, -0x1.ae635403b7259p-26,
                    0x1.71de3801e2ccbp-19, -0x1.a01a019a57845p-13, 0x1.111111110a43ep-7,
                    -0x1.55555555554a6p-3}}};

inline constexpr SineData<double, 3, 9> __ocl_quib_dsin_native_data = {
    .pi = {0x1.921fb4p1, 0x1.4442dp-23, 0x1.8469898cc517p-47}, .polynomial = native_double_sine};

template <Floating T>
struct MultipleOfPi {
  Simd<T> count;
  Simd<T> parity;  // -0 for an odd count, else +0
};

// The multiple of pi nearest x.
template <Floating T>
MultipleOfPi<T> nearest_multiple(Simd<T> x, const auto& c) {
  const auto [count, pattern] = round_with_shifter(x * c.inverse_pi, c.shifter);
  return {count, sign_of_parity(pattern)};
}

// x - n pi, part by part, leaving out the parts before the First.
template <int First = 0, Floating T, std::size_t Parts>
Simd<T> subtract_multiple(Simd<T> x, Simd<T> n, const Row<T> (&pi)[Parts]) {
  unrolled<Parts - First>([&](int i) { x = x - n * pi[First + i]; });
  return x;
}

// sin r for |r| <= pi/2, negated where `flip` is -0.
template <Floating T>
Simd<T> sine_polynomial(Simd<T> r, const auto& c, Simd<T> flip) {
  const Simd<T> square = r * r;
  const Simd<T> flipped = r ^ bits(flip);
  return horner(square, c.polynomial.coefficients) * square * flipped + flipped;
}

template <Floating T>
Simd<T> sine_polynomial(Simd<T> r, const auto& c) {
  return sine_polynomial(r, c, zero<Simd<T>>());
}

// One lane beyond the limit sends the whole vector to the large path. An infinity does, a NaN does
// not.
template <template <const auto&> class Fast, const auto& Block, class Large>
struct UpToLimit : Fast<Block> {
  using Detour = Large;

  static auto takes_detour(RegisterOf<Block> x) { return abs(x) > opaque(Block).limit; }
};

}  // namespace quib::sincos
