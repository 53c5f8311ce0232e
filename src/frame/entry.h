// The entry of an export: from registers and stack to C++ values, and back.
//
// An entry is a function without parameters. Its first statement tells the compiler that the
// argument registers have just been written, and its last that the result registers are about to be
// read; neither is an instruction. docs/calling-conventions.md has the rules that are followed
// here.
#pragma once

#include <array>
#include <cstddef>

#include "frame/driver.h"

#ifndef __OPTIMIZE__
#error "An entry works only with everything inlined into it: build with optimisation."
#endif

namespace quib::frame {

// ---- The registers

struct Incoming {
  __m128i xmm[4];
  uint32_t eax;
  std::byte* rdi;
  std::byte* rsi;
};

[[gnu::always_inline]] inline Incoming receive_in_registers() {
  register __m128i a asm("xmm0");
  register __m128i b asm("xmm1");
  register __m128i c asm("xmm2");
  register __m128i d asm("xmm3");
  uint32_t eax = 0;
  asm volatile("" : "=x"(a), "=x"(b), "=x"(c), "=x"(d), "=a"(eax));
  return {{a, b, c, d}, eax, nullptr, nullptr};
}

[[gnu::always_inline]] inline Incoming receive_in_memory() {
  __m128i xmm0;
  std::byte* rdi = nullptr;
  std::byte* rsi = nullptr;
  asm volatile("" : "=Yz"(xmm0), "=D"(rdi), "=S"(rsi));
  return {{xmm0, xmm0, xmm0, xmm0}, 0, rdi, rsi};
}

[[gnu::always_inline]] inline void hand_back(__m128i r0) { asm volatile("" : : "Yz"(r0)); }

[[gnu::always_inline]] inline void hand_back(__m128i r0, __m128i r1) {
  register __m128i a asm("xmm0") = r0;
  register __m128i b asm("xmm1") = r1;
  asm volatile("" : : "x"(a), "x"(b));
}

[[gnu::always_inline]] inline void hand_back(__m128i r0, __m128i r1, __m128i r2, __m128i r3) {
  register __m128i a asm("xmm0") = r0;
  register __m128i b asm("xmm1") = r1;
  register __m128i c asm("xmm2") = r2;
  register __m128i d asm("xmm3") = r3;
  asm volatile("" : : "x"(a), "x"(b), "x"(c), "x"(d));
}

// The two conventions, as functions whose attributes an entry copies. Under ms_abi xmm6-15 belong
// to the caller, so the compiler saves exactly those that the kernel uses.
template <bool InMemory>
struct Convention {
  [[gnu::ms_abi]] static void model();
};
template <>
struct Convention<true> {
  [[gnu::sysv_abi]] static void model();
};

// ---- Where the arguments lie

enum class Area { xmm, eax, stack };

struct Place {
  Area area;
  int offset;  // the first register, or bytes from the first stack slot
};

template <std::size_t Count>
struct Layout {
  std::array<Place, Count> arguments;
  int pointer_offset;  // of the stack slot after the arguments
};

template <bool InMemory, class... V>
constexpr Layout<sizeof...(V)> lay_out() {
  int next_register = 0;
  int next_byte = 0;
  const auto place = [&]<class T, int N>(Vector<T, N>* /*type*/) -> Place {
    constexpr bool scalar_integer = N == 1 && !Floating<T>;
    constexpr int registers = Vector<T, N>::registers;
    if (scalar_integer && sizeof(T) == 4 && sizeof...(V) == 1) {
      return {Area::eax, 0};
    }
    if (!scalar_integer && (!InMemory || N == 1) && next_register + registers <= 4) {
      return {Area::xmm, std::exchange(next_register, next_register + registers)};
    }
    const int size = scalar_integer ? 8 : Vector<T, N>::bytes;
    return {Area::stack, std::exchange(next_byte, next_byte + size)};
  };
  return {{place(static_cast<V*>(nullptr))...}, next_byte};
}

// A vector on the stack is read in place.
template <class V, Place Where>
decltype(auto) fetch(const Incoming& in, const std::byte* stack) {
  using Register = Simd<typename V::Lane>;
  if constexpr (Where.area == Area::xmm) {
    V v;
    unrolled<V::registers>([&](int i) { v.reg[i] = as<Register>(in.xmm[Where.offset + i]); });
    return v;
  } else if constexpr (Where.area == Area::eax) {
    return V{as<Register>(_mm_cvtsi32_si128(static_cast<int>(in.eax)))};
  } else if constexpr (V::lanes == 1) {
    const std::byte* slot = stack + Where.offset;
    return V{as<Register>(V::bytes == 4 ? _mm_loadu_si32(slot) : _mm_loadu_si64(slot))};
  } else {
    return *reinterpret_cast<const V*>(stack + Where.offset);
  }
}

// ---- What is returned

// Two results as one vector: side by side in one register at width 1, with zeros above two floats,
// else the second after the registers of the first.
template <int Stored, class T, int N>
auto pair_up(const Two<Vector<T, N>, Vector<T, N>>& two) {
  if constexpr (Stored == 1 && sizeof(T) == 4) {
    const U64 words = join_words(as<I32>(two.second.reg[0]), as<I32>(two.first.reg[0]));
    return Vector<T, 2>{as<Simd<T>>(low_halves(words, U64(0)))};
  } else if constexpr (Stored == 1) {
    return Vector<T, 2>{low_halves(two.first.reg[0], two.second.reg[0])};
  } else {
    Vector<T, 2 * N> pair;
    splice<0>(pair, two.first);
    splice<N>(pair, two.second);
    return pair;
  }
}

template <class Kernel, int Width, class Step = decltype(&Kernel::compute)>
class Entry;

template <class Kernel, int Width, class R, class... A>
class Entry<Kernel, Width, R (*)(A...)> {
  static constexpr int stored = stored_lanes(Width);
  static constexpr bool returns_pair = requires { requires Kernel::returns_pair; };
  static constexpr bool zeros_above = Width == 1 && requires {
    requires Kernel::zeros_above_lane_0;
  };

  template <class Piece>
  using Argument = Vector<typename Piece::Lane, stored>;
  using Lane = typename Results<Kernel, stored>::Lane;

  static constexpr bool returns_integer = Width == 1 && !Floating<Lane>;
  static constexpr int result_bytes = (returns_pair ? 2 : 1) * Vector<Lane, stored>::bytes;
  static constexpr bool in_memory = std::max({result_bytes, Argument<A>::bytes...}) > 64 ||
                                    (returns_integer && sizeof(Lane) == 8);
  static constexpr auto layout = lay_out<in_memory, Argument<A>...>();

 public:
  using Abi = Convention<in_memory>;
  using Returned =
      std::conditional_t<returns_integer, uint64_t, std::conditional_t<in_memory, void*, void>>;

  static Returned enter() {
    Incoming in = in_memory ? receive_in_memory() : receive_in_registers();
    const auto* stack = static_cast<const std::byte*>(__builtin_dwarf_cfa());
    auto results = compute(in, stack, std::index_sequence_for<A...>{});

    if constexpr (returns_pair) {
      auto pair = pair_up<stored>(results);
      return leave<decltype(pair)::lanes>(in, pair);
    } else if constexpr (requires { results.second; }) {
      std::byte* pointer = in.rsi;
      if constexpr (!in_memory) {
        __builtin_memcpy(&pointer, stack + layout.pointer_offset, sizeof pointer);
      }
      store<stored>(pointer, results.second);
      return leave<stored>(in, results.first);
    } else {
      return leave<stored>(in, results);
    }
  }

 private:
  template <std::size_t... I>
  static auto compute(const Incoming& in, const std::byte* stack, std::index_sequence<I...>) {
    return drive<Kernel, Width>(fetch<Argument<A>, layout.arguments[I]>(in, stack)...);
  }

  // Returns the first Count lanes.
  template <int Count>
  static Returned leave(const Incoming& in, const auto& result) {
    constexpr int registers = Vector<Lane, Count>::registers;
    const auto xmm = [&](int i) { return as<__m128i>(result.reg[i]); };
    if constexpr (returns_integer) {
      return bits(result.reg[0])[0];
    } else if constexpr (in_memory) {
      store<Count>(in.rdi, result);
      return in.rdi;
    } else if constexpr (zeros_above) {
      hand_back(as<__m128i>(lane_0_alone(result.reg[0])));
    } else if constexpr (registers == 1) {
      hand_back(xmm(0));
    } else if constexpr (registers == 2) {
      hand_back(xmm(0), xmm(1));
    } else {
      hand_back(xmm(0), xmm(1), xmm(2), xmm(3));
    }
  }
};

// The entry of whichever kernel serves this width.
template <class Kernel, int Width>
struct EntryAt : Entry<Kernel, Width> {};

template <class Kernel, int Width>
requires requires { typename Kernel::template AtWidth<Width>; }
struct EntryAt<Kernel, Width> : EntryAt<typename Kernel::template AtWidth<Width>, Width> {};

}  // namespace quib::frame
