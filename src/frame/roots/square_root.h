// The square root without a division, from an estimate of its reciprocal.
#pragma once

#include "frame/lanes.h"

namespace quib::roots {

// Approximations to sqrt(x) and 1 / (2 sqrt(x)), which improve each other.
template <class V>
struct CoupledRoot {
  V root;
  V slope;

  // Doubles the correct bits of both: their product should be a half.
  void improve(V half) {
    const V defect = half - root * slope;
    root = root + root * defect;
    slope = slope + slope * defect;
  }
};

// For a positive normal x: one coupled step from the processor's estimate, then one of Newton's.
inline F32 refined_sqrt(F32 x, F32 half) {
  const F32 y = rsqrt_estimate(x);
  CoupledRoot<F32> r = {.root = x * y, .slope = half * y};
  r.improve(half);
  return r.root + r.slope * (x - r.root * r.root);
}

}  // namespace quib::roots
