// The lane driver: runs a kernel over a vector of any width.
//
// Local structs of registers are not const here, nor in the entry: g++ 12 keeps a const one in
// memory if it outlives an asm statement.
#pragma once

#include "frame/callout_loop.h"
#include "frame/lane_mask.h"

namespace quib::frame {

// ---- What a kernel's types say

// How many lanes one call of the function covers.
template <class R, class... A>
constexpr int lanes_per_step(R (* /*step*/)(A...)) {
  return std::min({R::lanes, A::lanes...});
}

template <class R, class... A>
R returned_by(R (*step)(A...));

// What a step returns, stretched to N lanes.
template <class Piece, int N>
struct Stretched {
  using Type = Vector<typename Piece::Lane, N>;
};
template <class First, class Second, int N>
struct Stretched<Two<First, Second>, N> {
  using Type = Two<Vector<typename First::Lane, N>, Vector<typename Second::Lane, N>>;
};
template <class Value, class Special, int N>
struct Stretched<FastPath<Value, Special>, N> : Stretched<Value, N> {};

template <class Kernel, int N>
using Results = typename Stretched<decltype(returned_by(Kernel::compute)), N>::Type;

template <class Kernel, class T>
constexpr T fill_value() {
  if constexpr (Floating<T> && requires { Kernel::floating_fill; }) {
    return Kernel::floating_fill;
  } else if constexpr (!Floating<T> && requires { Kernel::integer_fill; }) {
    return Kernel::integer_fill;
  } else {
    return static_cast<T>(Floating<T> ? 0.75 : 1);
  }
}

// ---- The sweep over the registers

// Ends one register's work before the next begins. Left alone, g++ interleaves the registers and
// keeps their common constants in yet more registers, all of which then have to be saved.
template <class T>
void finish(Simd<T>& x) {
  auto raw = x.raw;
  asm volatile("" : "+x"(raw) : : "memory");
  x.raw = raw;
}
template <class T, int N>
void finish(Vector<T, N>& v) {
  unrolled<Vector<T, N>::registers>([&](int i) { finish(v.reg[i]); });
}
template <class First, class Second>
void finish(Two<First, Second>& two) {
  finish(two.first);
  finish(two.second);
}

template <int First, class A, class B, class PieceA, class PieceB>
void splice(Two<A, B>& results, const Two<PieceA, PieceB>& pieces) {
  splice<First>(results.first, pieces.first);
  splice<First>(results.second, pieces.second);
}

template <int First, class R, class... A>
R call_on_slices(R (*step)(A...), const auto&... arguments) {
  return step(slice<A, First>(arguments)...);
}

struct NoMask {};

// Runs Step over Count of the N lanes, from First on. The values go into `results`, and the masks
// are packed on the way back up, so that few of them are alive at once.
template <auto Step, int First, int Count, int N, class... T>
auto sweep(auto& results, const Vector<T, N>&... arguments) {
  if constexpr (Count > lanes_per_step(Step)) {
    auto low = sweep<Step, First, Count / 2>(results, arguments...);
    if constexpr (std::same_as<decltype(low), NoMask>) {
      return sweep<Step, First + Count / 2, Count / 2>(results, arguments...);
    } else {
      finish(low.fields);
      return pack(low, sweep<Step, First + Count / 2, Count / 2>(results, arguments...));
    }
  } else {
    const auto keep = [&](auto value) {
      if constexpr (Count < N) {
        finish(value);
      }
      splice<First>(results, value);
    };
    const auto packed = []<class Bits>(Mask<Bits> mask) {
      return PackedMask<Count, sizeof(Bits)>{as<U64>(mask.ones)};
    };

    auto outcome = call_on_slices<First>(Step, arguments...);
    if constexpr (requires { outcome.ones; }) {
      return packed(outcome);
    } else if constexpr (requires { outcome.special; }) {
      keep(outcome.value);
      return packed(outcome.special);
    } else {
      keep(outcome);
      return NoMask{};
    }
  }
}

// ---- The paths
//
// What goes to a function out of line is a copy, made on the rare branch. Handing over the original
// would give it an address, and the fast path would have to store it.

template <class Kernel, int Width, int N, class... T>
Results<Kernel, N> run(const Vector<T, N>&... arguments);

template <class Kernel, int Width, int N, class... T>
[[gnu::noinline, gnu::flatten, gnu::ms_abi]] void run_out_of_line(
    Results<Kernel, N>& results, const Vector<T, N>&... arguments) {
  results = run<Kernel, Width>(arguments...);
}

template <class Kernel, int Width, int N, class... T>
Results<Kernel, N> run(const Vector<T, N>&... arguments) {
  Results<Kernel, N> results;

  if constexpr (requires { &Kernel::takes_detour; }) {
    if (lane_mask(sweep<Kernel::takes_detour, 0, N>(results, arguments...)) != 0) [[unlikely]] {
      Results<Kernel, N> detoured;
      run_out_of_line<typename Kernel::Detour, Width>(detoured, Vector(arguments)...);
      results = detoured;
      return results;
    }
  }

  auto special = sweep<Kernel::compute, 0, N>(results, arguments...);
  if constexpr (!std::same_as<decltype(special), NoMask>) {
    if (const uint32_t mask = lane_mask(special); mask != 0) [[unlikely]] {
      constexpr uint32_t live_lanes = (1U << stored_lanes(Width)) - 1;
      Results<Kernel, N> merged = results;
      callout_loop(Kernel::callout, mask & live_lanes, merged, Vector(arguments)...);
      results = merged;
    }
  }
  return results;
}

// ---- The widths

// The argument as the kernel may see it. Lanes beyond the width are copies of live ones and the
// spare lane holds a harmless value, so what the caller left there neither raises a flag nor
// chooses a path.
template <class Kernel, int Width, int N, class T, int Stored>
decltype(auto) prepare(const Vector<T, Stored>& argument) {
  if constexpr (Width == 3) {
    return fill_spare_lane(argument, fill_value<Kernel, T>());
  } else if constexpr (Stored < N || Vector<T, Stored>::bytes < 16) {
    return repeat<N>(argument);
  } else {
    return argument;
  }
}

// The results may have more lanes than the width.
template <class Kernel, int Width>
auto drive(const auto&... arguments) {
  constexpr int lanes = std::max(stored_lanes(Width), lanes_per_step(Kernel::compute));
  return run<Kernel, Width>(prepare<Kernel, Width, lanes>(arguments)...);
}

}  // namespace quib::frame
