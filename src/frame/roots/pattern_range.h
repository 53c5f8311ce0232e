// The lane test of the roots: whether a number's leading 32 bits lie in a range.
#pragma once

#include "frame/constants.h"
#include "frame/lanes.h"

namespace quib::roots {

// The range is moved to the bottom of the signed integers, so one comparison tests both ends.
class PatternRange {
 public:
  consteval PatternRange(uint32_t first, uint32_t last)
      : offset_(static_cast<int32_t>(first + lowest)),
        bound_(static_cast<int32_t>(last - first + lowest)) {}

  Mask32 excludes(F32 x) const { return signed_bits(x) - offset_ > bound_; }
  Mask32 excludes(F64 x) const { return high_words(x) - offset_ > bound_; }

 private:
  static constexpr uint32_t lowest = 0x8000'0000;

  Row<int32_t> offset_;
  Row<int32_t> bound_;
};

template <Floating T>
inline constexpr PatternRange positive_normals =
    by_precision<T>(PatternRange(0x0080'0000, 0x7f7f'ffff), PatternRange(0x0010'0000, 0x7fef'ffff));

}  // namespace quib::roots
