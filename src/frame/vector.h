// An OpenCL C vector as a run of registers, and the moves that cut it up and put it together.
#pragma once

#include "frame/arithmetic.h"

namespace quib {

// A vector of width 3 has the storage of one of width 4.
constexpr int stored_lanes(int width) { return width == 3 ? 4 : width; }

// N lanes, lane 0 lowest. Fewer than 16 bytes of them lie at the low end of one register.
template <class T, int N>
struct Vector {
  static_assert(std::has_single_bit(unsigned{N}));
  using Lane = T;
  static constexpr int lanes = N;
  static constexpr int bytes = N * sizeof(T);
  static constexpr int registers = (bytes + 15) / 16;

  Simd<T> reg[registers];
};

// The lanes of v from First on, as many as a Piece (a register or a shorter vector) takes.
template <class Piece, int First, class T, int N>
Piece slice(const Vector<T, N>& v) {
  constexpr int first = First / Simd<T>::lanes;
  if constexpr (!std::same_as<Piece, Simd<T>>) {
    Piece piece;
    unrolled<Piece::registers>([&](int i) { piece.reg[i] = v.reg[first + i]; });
    return piece;
  } else if constexpr (First % Simd<T>::lanes == 0) {
    return v.reg[first];
  } else {
    return shuffle<2, 3, 2, 3>(v.reg[first]);
  }
}

// The reverse of slice. Pieces arrive in ascending order, so a half register joins the one before.
template <int First, class T, int N>
void splice(Vector<T, N>& v, Simd<T> piece) {
  Simd<T>& target = v.reg[First / Simd<T>::lanes];
  if constexpr (First % Simd<T>::lanes == 0) {
    target = piece;
  } else {
    target = low_halves(target, piece);
  }
}

template <int First, class T, int N, int Count>
void splice(Vector<T, N>& v, const Vector<T, Count>& piece) {
  unrolled<Vector<T, Count>::registers>(
      [&](int i) { v.reg[First / Simd<T>::lanes + i] = piece.reg[i]; });
}

// v over and over, through N lanes and to the end of the last register.
template <int N, class T, int Count>
Vector<T, N> repeat(const Vector<T, Count>& v) {
  Simd<T> full = v.reg[0];
  if constexpr (Vector<T, Count>::bytes == 4) {
    full = shuffle<0, 0, 0, 0>(full);
  } else if constexpr (Vector<T, Count>::bytes == 8) {
    full = low_halves(full, full);
  } else {
    static_assert(Vector<T, Count>::bytes == 16);
  }
  Vector<T, N> repeated;
  unrolled<Vector<T, N>::registers>([&](int i) { repeated.reg[i] = full; });
  return repeated;
}

// v with the fill value in lane 3, whatever was there.
template <class T>
Vector<T, 4> fill_spare_lane(Vector<T, 4> v, T fill) {
  using Bits = Simd<Unsigned<T>>;
  typename Bits::Raw spare{};
  spare[Bits::lanes - 1] = ~Unsigned<T>{0};
  Simd<T>& last = v.reg[Vector<T, 4>::registers - 1];
  auto filled =
      ((bits(last) & ~Bits(spare)) | (Bits(spare) & std::bit_cast<Unsigned<T>>(fill))).raw;
  asm("" : "+x"(filled));  // or g++ merges these masks into each of the kernel's own
  last = as<Simd<T>>(Bits(filled));
  return v;
}

// Writes the first Count lanes and no more, to an address of any alignment.
template <int Count, class T, int N>
void store(void* address, const Vector<T, N>& v) {
  using Stored = Vector<T, Count>;
  if constexpr (Stored::bytes == 4) {
    _mm_storeu_si32(address, as<__m128i>(v.reg[0]));
  } else if constexpr (Stored::bytes == 8) {
    _mm_storeu_si64(address, as<__m128i>(v.reg[0]));
  } else {
    unrolled<Stored::registers>([&](int i) {
      _mm_storeu_si128(static_cast<__m128i_u*>(address) + i, as<__m128i>(v.reg[i]));
    });
  }
}

}  // namespace quib
