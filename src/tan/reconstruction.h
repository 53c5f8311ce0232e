// tan(a + r), from the table entry of the angle a and an r of at most half a step.
//
// The table spans a whole period, so signs need no care, except that r = -0 gives +0 at a = 0.
// Nothing branches or divides: every lane takes a reciprocal from the estimate, and the weight of
// the pole says whether it counts. Exactly at the pole the result is a NaN.
#pragma once

#include "frame/arithmetic.h"
#include "frame/constants.h"
#include "frame/gather.h"
#include "tan/tables/tangents.h"

namespace quib::tan {

template <Floating T>
inline constexpr int steps_per_period = by_precision<T>(128, 256);

template <Floating T>
using Tangents = Entries<TangentEntry<T>, steps_per_period<T>, Unsigned<T>>;

// The entries of the angles step * pi / steps_per_period, for any bits in step.
template <Floating T>
Tangents<T> tangents_at(Simd<Unsigned<T>> step) {
  return {data_for<T>(float_tangents, double_tangents), step & (steps_per_period<T> - 1)};
}

// ---- Float

using FloatEntry = TangentEntry<float>;

struct FloatReciprocalData {
  Row<float> one = 1;
  Row<uint32_t> twelve_bits = 0xfffff000;
};

inline constexpr FloatReciprocalData float_reciprocal_data;

inline F32 tail_terms(const Tangents<float>& entry, F32 r) {
  const auto& [c1, c2] = entry.adjacent<2>(&FloatEntry::tail);
  const auto& [c3, c4] = entry.adjacent<2>(&FloatEntry::tail, 2);
  return r * ((c1 + c2 * r) + (r * r) * (c3 + c4 * r));
}

// 1 / (pole - r). The denominator's high part and the estimate are cut to 12 bits, so that their
// product, and with it the estimate's error, is exact.
inline HiLo<F32> pole_term(HiLo<F32> pole, F32 r, const FloatReciprocalData& c) {
  const F32 distance = pole.hi - r;
  const auto [hi, rest] = split_by_mask(distance, c.twelve_bits);
  const F32 lo = ((pole.hi - distance) - r) + (rest + pole.lo);

  const F32 estimate = reciprocal_estimate(hi) & c.twelve_bits;
  const F32 error = c.one - hi * estimate;
  const F32 reciprocal = (estimate * error + estimate) * (c.one + error * error);
  const F32 excess = lo * reciprocal;
  return {estimate, (excess * excess - (excess - error)) * reciprocal};
}

// The leading terms are summed exactly, so that in effect only the last addition rounds.
inline F32 reconstruct(const Tangents<float>& entry, F32 r) {
  const auto& c = opaque(float_reciprocal_data);
  const auto& [pole, pole_lo, weight, value] = entry.adjacent<4>(&FloatEntry::pole);
  const auto [inverse, inverse_lo] = pole_term({pole, pole_lo}, r, c);
  const auto& [value_lo, slope] = entry.adjacent<2>(&FloatEntry::value_lo);
  const auto [line, line_error] = fast_two_sum(value, slope * r);
  const auto [head, head_error] = fast_two_sum(inverse * weight, line);
  const F32 low = value_lo + ((line_error + inverse_lo * weight) + head_error);
  return head + (tail_terms(entry, r) + low);
}

// Without the low parts, and with one Newton step for the reciprocal. Good to a few ulp.
inline F32 reconstruct_roughly(const Tangents<float>& entry, F32 r) {
  const auto& c = opaque(float_reciprocal_data);
  const auto& [pole, pole_lo, weight, value] = entry.adjacent<4>(&FloatEntry::pole);
  const F32 distance = pole - r;
  const F32 estimate = reciprocal_estimate(distance);
  const F32 error = c.one - distance * estimate;
  const F32 weighted = estimate * weight;
  const F32 line = value + entry(&FloatEntry::slope) * r;
  return (line + tail_terms(entry, r)) + (weighted + error * weighted);
}

// ---- Double. The low parts of the entries are not used.

using DoubleEntry = TangentEntry<double>;

inline constexpr Row<double> double_one = 1;

// pole_weight / (pole - r). The refinement leaves the fifth power of the estimate's error.
inline F64 pole_term(const Tangents<double>& entry, F64 r) {
  const F64 one = opaque(double_one);
  const F64 distance = entry(&DoubleEntry::pole) - r;
  const F64 estimate = reciprocal_estimate(distance);
  const F64 error = one - distance * estimate;
  const F64 reciprocal = estimate + ((estimate * error) * (one + error)) * (one + error * error);
  return entry(&DoubleEntry::pole_weight) * reciprocal;
}

inline F64 reconstruct(const Tangents<double>& entry, F64 r) {
  const auto c = [&](int power) { return entry(&DoubleEntry::tail, power - 1); };
  const F64 line = entry(&DoubleEntry::value) + entry(&DoubleEntry::slope) * r;
  const F64 head = line + pole_term(entry, r);
  const F64 r2 = r * r;
  const F64 lower = (c(1) + c(2) * r) + r2 * (c(3) + c(4) * r);
  const F64 upper = (c(5) + c(6) * r) + c(7) * r2;
  return head + r * (lower + (r2 * r2) * upper);
}

// Only up to r^3. Good to 1e-8.
inline F64 reconstruct_roughly(const Tangents<double>& entry, F64 r) {
  const auto c = [&](int power) { return entry(&DoubleEntry::tail, power - 1); };
  const F64 line = entry(&DoubleEntry::value) + (entry(&DoubleEntry::slope) + c(1)) * r;
  return (pole_term(entry, r) + line) + (r * r) * (c(2) + c(3) * r);
}

template <Floating T>
using Reconstruction = Simd<T>(const Tangents<T>&, Simd<T>);

}  // namespace quib::tan
