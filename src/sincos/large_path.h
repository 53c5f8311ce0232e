// The large path of the sine family. The reduction leaves a step a of the table and a small r, and
//
//   sin(a + r) = sin a + r cos a + (sin r - r) cos a + (cos r - 1) sin a.
//
// The cosine is the same, a quarter turn further on. Largest errors found, by searches beyond the
// fast paths' limits: 0.505 ulp in float and 0.503 in double.
#pragma once

#include "sincos/reduction.h"
#include "sincos/tables/steps.h"

namespace quib::sincos {

// For |r| up to half a step, in r^2.
template <Floating T>
struct SmallAngleData;

template <>
struct SmallAngleData<float> {
  Row<float> sine[2] = {0x1.1110b8p-7F, -0x1.555556p-3F};  // (sin r - r) / r^3
  Row<float> cosine[2] = {0x1.5554f8p-5F, -0.5F};          // (cos r - 1) / r^2
};

template <>
struct SmallAngleData<double> {
  Row<double> sine[2] = {0x1.1110fabb3551cp-7, -0x1.5555555554448p-3};
  Row<double> cosine[3] = {-0x1.6c16ab163b2d7p-10, 0x1.5555555554ccfp-5, -0.5};
};

template <Floating T>
inline constexpr SmallAngleData<T> small_angle_data;

// The terms of sin(a + r). The order in which they are added decides the last bit.
template <Floating T>
struct SineTerms {
  Simd<T> leading;   // sin_hi + r cos_hi + r cos_lo
  Simd<T> error_hi;  // what was lost in adding r cos_hi
  Simd<T> error_lo;  // and in adding r cos_lo
  Simd<T> odd;       // (sin r - r) cos a
  Simd<T> even;      // (cos r - 1) sin a
  Simd<T> low;       // from the low parts of sin a and of r
};

inline F32 sum(const SineTerms<float>& t) {
  return t.leading + (((t.even + t.low) + t.odd) + (t.error_lo + t.error_hi));
}

inline F64 sum(const SineTerms<double>& t) {
  return t.leading + (((t.odd + (t.error_lo + t.error_hi)) + t.even) + t.low);
}

// {cos_lo, cos_hi, sin_hi, sin_lo}
inline std::array<F32, 4> look_up_step(U32 step) {
  const auto [cos_lo, sin_hi, sin_lo, cos_hi] =
      Entries(__ocl_quib_ssin_data_ha, step).adjacent<4>(&CosineAndSine<float>::cos_lo);
  return {cos_lo, cos_hi, sin_hi, sin_lo};
}

inline std::array<F64, 4> look_up_step(U64 step) {
  const Entries entry(__ocl_quib_dsin_data_ha, step);
  const auto [cos_lo, cos_hi] = entry.adjacent<2>(&CosineAndSine<double>::cos_lo);
  const auto [sin_hi, sin_lo] = entry.adjacent<2>(&CosineAndSine<double>::sin_hi);
  return {cos_lo, cos_hi, sin_hi, sin_lo};
}

// An angle of any size, with all that its sine and its cosine have in common.
template <Floating T>
class LargeAngle {
  using V = Simd<T>;

 public:
  explicit LargeAngle(V x) : r_(reduce_large_argument(x)) {
    const auto& c = opaque(small_angle_data<T>);
    const V square = r_.hi * r_.hi;
    sin_r_minus_r_ = horner(square, c.sine) * square * r_.hi;
    cos_r_minus_1_ = horner(square, c.cosine) * square;
  }

  SineTerms<T> sine() const { return terms_at(r_.step); }

  SineTerms<T> cosine() const {
    return terms_at((r_.step + steps_per_turn<T> / 4) & (steps_per_turn<T> - 1));
  }

 private:
  SineTerms<T> terms_at(Simd<Unsigned<T>> step) const {
    const auto [cos_lo, cos_hi, sin_hi, sin_lo] = look_up_step(step);
    const V cos_a = cos_lo + cos_hi;
    const auto [partial, error_hi] = fast_two_sum(sin_hi, r_.hi * cos_hi);
    const auto [leading, error_lo] = fast_two_sum(partial, r_.hi * cos_lo);
    return {.leading = leading,
            .error_hi = error_hi,
            .error_lo = error_lo,
            .odd = sin_r_minus_r_ * cos_a,
            .even = cos_r_minus_1_ * sin_hi,
            .low = (cos_a - r_.hi * sin_hi) * r_.lo + sin_lo};
  }

  ReducedAngle<T> r_;
  V sin_r_minus_r_;
  V cos_r_minus_1_;
};

}  // namespace quib::sincos
