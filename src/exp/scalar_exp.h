// What the callouts of the exponentials share with those of sinh and cosh.
#pragma once

#include "exp/reduction.h"

namespace quib::exp {

// b^x = 2^k * 2^(j/64) * (1 + growth).
struct ScalarFactors {
  ScalarFactors(uint64_t n, double growth_of_r)
      : k(static_cast<int32_t>(n) >> 6), j(static_cast<int>(n & 63)), growth(growth_of_r) {}

  int k;
  int j;
  double growth;  // b^r - 1
};

inline ScalarFactors exp_factors(double x) {
  constexpr Reduction<double> by_ln2_over_64 = {.inverse_step = 0x1.71547652b82fep6,
                                                .shifter = 0x1.8p52,
                                                .step_hi = 0x1.62e42fefap-7,
                                                .step_lo = 0x1.cf79abc9e3b3ap-46};
  static constexpr double polynomial[] = {0x1.6c16a1c2a3ffdp-10, 0x1.111123aaf20d3p-7,
                                          0x1.5555555558fccp-5, 0x1.55555555548f8p-3, 0.5};
  const auto [n, r] = reduce(x, by_ln2_over_64);
  return {n, horner(r, polynomial) * r * r + r};
}

// y * 2^k, where k is in the normal range or one above it.
template <Floating T>
T times_power_of_two(T y, int k) {
  return k > Format<T>::bias ? y * power_of_two<T>(k - 1) * 2 : y * power_of_two<T>(k);
}

}  // namespace quib::exp
