// The callouts find an angle in radians. A unit makes their result of it.
#pragma once

#include "atan/edges.h"
#include "frame/arithmetic.h"
#include "frame/callout.h"

namespace quib::atan {

// n pi/4
inline constexpr HiLo<double> multiples_of_quarter_pi[] = {{0, 0},
                                                           {quarter_pi, 0x1.1a62633145c07p-55},
                                                           {2 * quarter_pi, 0x1.1a62633145c07p-54},
                                                           {3 * quarter_pi, 0x1.a79394c9e8a0ap-54},
                                                           {4 * quarter_pi, 0x1.1a62633145c07p-53}};
inline constexpr HiLo<double> half_pi = multiples_of_quarter_pi[2];
inline constexpr HiLo<double> inverse_pi = {0x1.45f306dc9c883p-2, -0x1.6b01ec5417056p-56};

struct Radians {
  static double of(double angle) { return angle; }
  static double of(HiLo<double> angle) { return angle.hi + angle.lo; }

  // The sum raises the inexact flag.
  static double of_eighth_turns(int n) {
    return at_run_time(multiples_of_quarter_pi[n].hi) + multiples_of_quarter_pi[n].lo;
  }
};

struct HalfTurns {
  static double of(double angle) { return angle * inverse_pi.hi; }

  static double of(HiLo<double> angle) {
    const auto [hi, lo] = inverse_pi;
    return hi * angle.hi + ((lo * angle.lo + lo * angle.hi) + hi * angle.lo);
  }

  static double of_eighth_turns(int n) { return 0.25 * n; }
};

// Enough for a float result: the angle is rounded to a double before it is scaled.
struct RoughHalfTurns {
  static double of(auto angle) { return HalfTurns::of(Radians::of(angle)); }
  static double of_eighth_turns(int n) { return HalfTurns::of(Radians::of_eighth_turns(n)); }
};

}  // namespace quib::atan
