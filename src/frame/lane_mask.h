// The lane mask: from the masks of up to eight registers to one integer, by one chain of packs.
#pragma once

#include "frame/lanes.h"

namespace quib {

// One flag for each of N lanes, in the top bit of a field of FieldBytes.
template <int N, int FieldBytes>
struct PackedMask {
  U64 fields;
};

// The flags of both, in one register: the fields are halved in size once they no longer fit.
template <int N, int FieldBytes>
auto pack(PackedMask<N, FieldBytes> low, PackedMask<N, FieldBytes> high) {
  const auto a = as<__m128i>(low.fields);
  const auto b = as<__m128i>(high.fields);
  if constexpr (N * FieldBytes == 8) {
    return PackedMask<2 * N, FieldBytes>{low_halves(low.fields, high.fields)};
  } else if constexpr (FieldBytes == 8) {
    return PackedMask<2 * N, 4>{as<U64>(high_words(low.fields, high.fields))};
  } else if constexpr (FieldBytes == 4) {
    return PackedMask<2 * N, 2>{as<U64>(_mm_packs_epi32(a, b))};
  } else {
    return PackedMask<2 * N, 1>{as<U64>(_mm_packs_epi16(a, b))};
  }
}

// Bit i is the flag of lane i.
template <int N, int FieldBytes>
uint32_t lane_mask(PackedMask<N, FieldBytes> mask) {
  const auto fields = as<__m128i>(mask.fields);
  if constexpr (FieldBytes == 8) {
    return _mm_movemask_pd(as<__m128d>(mask.fields));
  } else if constexpr (FieldBytes == 4) {
    return _mm_movemask_ps(as<__m128>(mask.fields)) & (N == 2 ? 0b11U : ~0U);
  } else if constexpr (FieldBytes == 2) {
    return _mm_movemask_epi8(_mm_packs_epi16(fields, _mm_setzero_si128()));
  } else {
    return _mm_movemask_epi8(fields);
  }
}

}  // namespace quib
