// Table look-ups with an index for each lane. The caller keeps every index inside the table, for
// any argument bits.
#pragma once

#include <array>
#include <cstddef>

#include "frame/lanes.h"

namespace quib {

// The register whose lane i is f(i).
template <class F, class T = std::remove_cvref_t<std::invoke_result_t<F, int>>>
Simd<T> from_lanes(F f) {
  using Raw = typename Simd<T>::Raw;
  if constexpr (Simd<T>::lanes == 4) {
    return Simd<T>(Raw{f(0), f(1), f(2), f(3)});
  } else {
    return Simd<T>(Raw{f(0), f(1)});
  }
}

// One lane, as an index. It is taken out with its whole half of the register, so two 32-bit lanes
// share a move. Spelled out, because g++ would use MOVHLPS, which waits for whatever last wrote its
// target: often the end of the call before.
template <std::integral Index>
std::size_t index_in(Simd<Index> indices, int lane) {
  const U32 words = as<U32>(indices);
  const U32 source = lane < Simd<Index>::lanes / 2 ? words : shuffle<2, 3, 2, 3>(words);
  uint64_t half = 0;
  asm("movq %1, %0" : "=r"(half) : "x"(source.raw));
  if constexpr (sizeof(Index) == 8) {
    return half;
  } else {
    return lane % 2 == 0 ? half & 0xffffffff : half >> 32;
  }
}

// The entries of a table of structs that the lanes select, read field by field:
//
//   const Entries entry(table, index);
//   entry(&Entry::slope)                  a field
//   entry(&Entry::polynomial, k)          an element of an array field
//   entry.adjacent<2>(&Entry::hi)         2 or 4 neighbouring fields, in fewer loads
template <class Entry, std::size_t N, std::integral Index>
class Entries {
 public:
  Entries(const Entry (&table)[N], Simd<Index> index) : table_(table), index_(index) {}

  template <class T>
  Simd<T> operator()(T Entry::*field) const {
    return from_lanes([&](int lane) { return at(lane).*field; });
  }

  template <class T, std::size_t Length>
  Simd<T> operator()(T (Entry::*field)[Length], int k) const {
    return from_lanes([&](int lane) { return (at(lane).*field)[k]; });
  }

  template <int Count, class T>
  std::array<Simd<T>, Count> adjacent(T Entry::*first) const {
    return transpose<Count, T>([&](int lane) { return &(at(lane).*first); });
  }

  template <int Count, class T, std::size_t Length>
  std::array<Simd<T>, Count> adjacent(T (Entry::*field)[Length], int first = 0) const {
    return transpose<Count, T>([&](int lane) { return &(at(lane).*field)[first]; });
  }

 private:
  const Entry& at(int lane) const { return table_[index_in(index_, lane)]; }

  template <int Count, class T>
  static std::array<Simd<T>, Count> transpose(auto address) {
    using V = Simd<T>;
    const auto load16 = [&](int lane) {
      return as<V>(_mm_loadu_si128(reinterpret_cast<const __m128i_u*>(address(lane))));
    };
    const auto load8_twice = [&](int lane) {
      const auto low = as<F32>(_mm_loadu_si64(address(lane)));
      return as<U64>(F32(_mm_loadh_pi(low.raw, reinterpret_cast<const __m64*>(address(lane + 1)))));
    };
    const auto unzip = [](U64 a, U64 b) {
      return std::array{as<V>(low_words(a, b)), as<V>(high_words(a, b))};
    };

    if constexpr (sizeof(T) == 8) {
      static_assert(Count == 2);
      const V a = load16(0);
      const V b = load16(1);
      return {low_halves(a, b), high_halves(a, b)};
    } else if constexpr (Count == 2) {
      return unzip(load8_twice(0), load8_twice(2));
    } else {
      static_assert(Count == 4);
      const U64 rows[] = {as<U64>(load16(0)), as<U64>(load16(1)), as<U64>(load16(2)),
                          as<U64>(load16(3))};
      const auto [a, b] = unzip(low_halves(rows[0], rows[1]), low_halves(rows[2], rows[3]));
      const auto [c, d] = unzip(high_halves(rows[0], rows[1]), high_halves(rows[2], rows[3]));
      return {a, b, c, d};
    }
  }

  const Entry (&table_)[N];
  Simd<Index> index_;
};

// table[index], for a table of numbers.
template <class T, std::size_t N, std::integral Index>
Simd<T> gather(const T (&table)[N], Simd<Index> index) {
  return from_lanes([&](int lane) { return table[index_in(index, lane)]; });
}

}  // namespace quib
