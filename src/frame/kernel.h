// What a kernel is.
//
// A kernel is a struct with a static function `compute` from registers to registers. It knows
// nothing of widths or calling conventions: both follow from the types.
//
//   static F32 compute(F32 x);                  every lane is final
//   static FastPath<F32> compute(F32 x);        special lanes go to `callout`
//   static Two<F64, I32> compute(F64 x);        the second result goes through a pointer
//   static Vector<double, 4> compute(I32 n);    two registers meet one
//
// One call of `compute` covers as many lanes as its shortest operand has. So the I32 beside an F64
// counts in lanes 0 and 1 only.
//
// A kernel may also have these members:
//
//   callout            the scalar function for the special lanes of a FastPath
//   takes_detour(x...) a mask: if it holds in any lane, the whole vector goes to Detour instead
//   Detour             another kernel, which is kept out of line and may call scalar functions
//   floating_fill      what the spare lane of a width-3 argument holds, if not 0.75
//   integer_fill       the same for integer arguments, if not 1
//   returns_pair       true: the two results are returned together
//   zeros_above_lane_0 true: at width 1 the returned register holds zeros above its lane
//   AtWidth<N>         the kernel to use at width N, in place of `compute`
#pragma once

#include <algorithm>

#include "frame/gather.h"
#include "frame/vector.h"

namespace quib {

// For steps that the two grades take almost alike.
enum class Grade { general, native };

template <class First, class Second>
struct Two {
  using Lane = typename First::Lane;
  static constexpr int lanes = std::min(First::lanes, Second::lanes);

  First first;
  Second second;
};

// A double kernel that tests high words gives Mask32 as the second parameter.
template <class Value, class Special = MaskOf<typename Value::Lane>>
struct FastPath {
  static constexpr int lanes = Value::lanes;

  Value value;
  Special special;
};

// For an operation whose callout does all the work.
template <class T>
MaskOf<T> every_lane() {
  return {~Unsigned<T>{0}};
}

// ---- Kernels made of others

// A fast path alone, for a native grade that differs from the general one in nothing else.
template <class Kernel, class = decltype(Kernel::compute)>
struct WithoutCallout;

template <class Kernel, class R, class... A>
struct WithoutCallout<Kernel, R(A...)> {
  static auto compute(A... arguments) { return Kernel::compute(arguments...).value; }
};

// A scalar function on each lane in turn, as a Detour.
template <auto Function, class = decltype(Function)>
struct LaneByLane;

template <auto Function, class R, class... A>
struct LaneByLane<Function, R (*)(A...)> {
  static Simd<R> compute(Simd<A>... arguments) {
    return from_lanes([&](int lane) { return Function(arguments[lane]...); });
  }
};

// The kernel Usual, except at one width of the SSE4.1 tier.
template <int Width, class Replacement, class Usual>
struct ReplacedOnSse41 {
  template <int N>
  using AtWidth = std::conditional_t<has_sse41 && N == Width, Replacement, Usual>;
};

}  // namespace quib
