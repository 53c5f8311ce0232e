// The callout loop, which recomputes the special lanes of a vector one at a time.
#pragma once

#include "frame/kernel.h"

namespace quib::frame {

template <class T, int N>
struct LaneArray {
  explicit LaneArray(const Vector<T, N>& v) { __builtin_memcpy(lane, v.reg, sizeof lane); }
  void reload(Vector<T, N>& v) const { __builtin_memcpy(v.reg, lane, sizeof lane); }

  alignas(64) T lane[Vector<T, N>::registers * Simd<T>::lanes];
};

void visit_lanes(auto callout, uint32_t mask, auto&&... arrays) {
  for (; mask != 0; mask &= mask - 1) {
    callout(&arrays.lane[std::countr_zero(mask)]...);
  }
}

// A callout may change every SIMD register. Under ms_abi this function preserves xmm6-15, so it
// alone pays for saving them and for the aligned frame, and only when a lane is special. All
// operations of one signature share it.
template <class R, int N, class... T>
[[gnu::noinline, gnu::flatten, gnu::ms_abi]] void callout_loop(auto callout, uint32_t mask,
                                                               Vector<R, N>& result,
                                                               const Vector<T, N>&... arguments) {
  LaneArray slots(result);
  visit_lanes(callout, mask, LaneArray(arguments)..., slots);
  slots.reload(result);
}

template <class First, class Second, int N, class... T>
[[gnu::noinline, gnu::flatten, gnu::ms_abi]] void callout_loop(auto callout, uint32_t mask,
                                                               Two<First, Second>& results,
                                                               const Vector<T, N>&... arguments) {
  LaneArray first(results.first);
  LaneArray second(results.second);
  visit_lanes(callout, mask, LaneArray(arguments)..., first, second);
  first.reload(results.first);
  second.reload(results.second);
}

}  // namespace quib::frame
