// Γ(x), by the same method in both precisions. The recurrence Γ(x + 1) = x Γ(x) leads to a unit
// interval on which Γ is tabulated, and a negative argument is reflected:
//
//   |Γ(x)| = 1 / (|x| Γ(|x|) |sin(πx)| / π).
//
// A Precision computes in a type wider than its arguments, so the last rounding dominates the
// error. It has these members:
//
//   Wide                     that type
//   overflow_boundary        the first x whose Γ is beyond the range
//   underflow_boundary       below it, Γ rounds to zero even beside a pole
//   shifter                  for rounding to an integer
//   rows, stride             Γ(2 + f), Γ(stride + f), Γ(2 stride + f), ... for 0 <= f < 1
//   last_row_scale           a factor built into the last row, which only a negative x reaches
//   gamma_from_one_to_two(z)
//   sin_pi_over_pi(a)        for 0 <= a <= 1/2
#pragma once

#include <iterator>

#include "frame/callout.h"
#include "special/gamma/negative_axis.h"
#include "special/gamma/polynomials.h"

namespace quib::gamma {

template <class Precision, Floating T>
class Tgamma {
  using Wide = typename Precision::Wide;

 public:
  static cout_status callout(T x, T* result) {
    const bool negative = sign_bit(x);
    if (!is_finite(x)) {
      return negative && is_infinite(x) ? deliver(result, raise_invalid<T>(), cout_domain)
                                        : deliver(result, x + x);
    }
    if (is_zero(x)) {
      return deliver(result, raise_pole<T>(negative), cout_singularity);
    }
    if (abs(x) <= reciprocal_overflows || x >= Precision::overflow_boundary) {
      return deliver(result, raise_overflow<T>(negative), cout_overflow);
    }
    if (!negative) {
      return deliver(result, static_cast<T>(gamma_of_positive(x)));
    }
    if (is_integer(x)) {
      return deliver(result, raise_invalid<T>(), cout_domain);
    }
    if (x < Precision::underflow_boundary) {
      return deliver(result, raise_underflow<T>(gamma_is_negative(x)), cout_underflow);
    }
    const Wide magnitude = reflected(-x);
    return deliver(result, static_cast<T>(gamma_is_negative(x) ? -magnitude : magnitude));
  }

 private:
  static constexpr T reciprocal_overflows = by_precision<T>(0x1p-128F, 0x1p-1024);
  static constexpr int last_row = std::size(Precision::rows) - 1;

  // Γ(x) = tabulated * falling, with tabulated = Γ(x - k) and falling = (x - 1) ... (x - k).
  struct Descent {
    Wide tabulated;
    Wide falling;
  };

  // For x >= 2.
  static Descent descend_to_row(T x) {
    const int n = static_cast<int>(x);
    const int row = n / Precision::stride;
    const int steps = n - (row == 0 ? 2 : row * Precision::stride);

    const auto& [scale, factors] = Precision::rows[row];
    const Wide fraction = x - static_cast<T>(n);
    const Wide tabulated = times_quadratics(scale, fraction, factors);

    Wide falling = 1;
    Wide factor = x;
    for (int i = 0; i < steps; ++i) {
      factor -= 1;
      falling *= factor;
    }
    return {tabulated, falling};
  }

  static Wide gamma_of_positive(T x) {
    if (x >= 2) {
      const auto [tabulated, falling] = descend_to_row(x);
      return tabulated * falling;
    }
    return x >= 1 ? Precision::gamma_from_one_to_two(x)
                  : Precision::gamma_from_one_to_two(Wide{1} + x) / x;
  }

  // |Γ(-a)|.
  static Wide reflected(T a) {
    const T distance_to_pole = abs(a - round_with_shifter(a, Precision::shifter).rounded);
    const Wide sine = Precision::sin_pi_over_pi(distance_to_pole);
    if (a >= 2) {
      const auto [tabulated, falling] = descend_to_row(a);
      const Wide quotient = 1 / (((sine * a) * tabulated) * falling);
      return a > last_row * Precision::stride ? quotient * Precision::last_row_scale : quotient;
    }
    return a >= 1 ? 1 / ((sine * a) * Precision::gamma_from_one_to_two(a))
                  : 1 / (sine * Precision::gamma_from_one_to_two(Wide{1} + a));
  }
};

}  // namespace quib::gamma
