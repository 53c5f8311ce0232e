/*
 * Converts lanes between bit patterns and numbers when the type is known only at run time. A
 * switch passes a zero of the matching C++ type to a generic lambda, which reads or writes the
 * pattern as that type. Values of different types meet in Wide, where a conversion can be compared
 * with its source.
 */
#include "support/lane.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace quib::test {
namespace {

// Calls f with a zero of the lane's C++ type.
auto with_type(LaneType type, auto f) {
  switch (type) {
    case LaneType::f32:
      return f(float{});
    case LaneType::f64:
      return f(double{});
    case LaneType::i32:
      return f(int32_t{});
    case LaneType::u32:
      return f(uint32_t{});
    case LaneType::i64:
      return f(int64_t{});
    default:
      return f(uint64_t{});
  }
}

}  // namespace

Wide value_of(LaneType type, Bits pattern) {
  return with_type(type, [&]<class T>(T) -> Wide { return read_as<T>(pattern); });
}

Bits nearest(LaneType type, Wide value) {
  return with_type(type, [&]<class T>(T) {
    if constexpr (!Floating<T>) {
      using Limits = std::numeric_limits<T>;
      // Casting a NaN or an out-of-range number to an integer is undefined, so a NaN becomes 0 and
      // the rest is rounded, then clamped: 3e9 gives 2147483647 in an i32 lane.
      value =
          std::isnan(value) ? 0 : std::clamp<Wide>(std::rint(value), Limits::min(), Limits::max());
    }
    return to_bits(static_cast<T>(value));
  });
}

bool is_nan(LaneType type, Bits pattern) { return std::isnan(value_of(type, pattern)); }

bool is_quiet_nan(LaneType type, Bits pattern) {
  // The top fraction bit, which is clear in the signalling 0x7fa00000.
  const int quiet_bit = type == LaneType::f32 ? 22 : 51;
  return is_nan(type, pattern) && (pattern >> quiet_bit & 1) != 0;
}

std::string to_hex(LaneType type, Bits pattern) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%0*" PRIx64, 2 * size_of(type), pattern);
  return text;
}

std::string to_text(LaneType type, Bits pattern) {
  const int digits = type == LaneType::f32 ? 9 : type == LaneType::f64 ? 17 : 20;
  char text[40];
  std::snprintf(text, sizeof text, "%.*Lg", digits, value_of(type, pattern));
  return text + (" [" + to_hex(type, pattern) + "]");
}

Bits Number::as(LaneType type) const {
  if (type == type_) {
    return pattern_;
  }
  // Keeps the pattern, so -1 gives 0xffffffff in a u32 lane and does not throw.
  if (!is_floating(type) && !is_floating(type_) && size_of(type) == size_of(type_)) {
    return pattern_;
  }
  const Wide value = value_of(type_, pattern_);
  const Bits converted = nearest(type, value);
  // A NaN is unequal to itself, so one that stays a NaN is let through; in an integer lane it
  // became 0 and throws.
  if (value_of(type, converted) != value && !is_nan(type, converted)) {
    throw std::invalid_argument(to_text(type_, pattern_) + " does not fit the lane's type exactly");
  }
  return converted;
}

}  // namespace quib::test
