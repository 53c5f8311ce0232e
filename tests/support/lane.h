// One lane of an argument or a result, whatever its type.
#pragma once

#include <array>
#include <string>

#include "frame/scalar.h"

namespace quib::test {

enum class LaneType { f32, f64, i32, u32, i64, u64 };

template <class T>
constexpr LaneType lane_type = Floating<T> ? (sizeof(T) == 4 ? LaneType::f32 : LaneType::f64)
                               : std::is_signed_v<T>
                                   ? (sizeof(T) == 4 ? LaneType::i32 : LaneType::i64)
                                   : (sizeof(T) == 4 ? LaneType::u32 : LaneType::u64);

constexpr bool is_floating(LaneType type) { return type == LaneType::f32 || type == LaneType::f64; }

constexpr int size_of(LaneType type) {
  return type == LaneType::f32 || type == LaneType::i32 || type == LaneType::u32 ? 4 : 8;
}

// A lane's bit pattern, zero-extended.
using Bits = uint64_t;

// The top bit of a lane: the sign of a floating one.
constexpr Bits sign_bit(LaneType type) { return Bits{1} << (8 * size_of(type) - 1); }
using Arguments = std::array<Bits, 3>;
using Results = std::array<Bits, 2>;

template <class T>
Bits to_bits(T value) {
  return std::bit_cast<Unsigned<T>>(value);
}

template <class T>
T read_as(Bits pattern) {
  return std::bit_cast<T>(static_cast<Unsigned<T>>(pattern));
}

// Holds every lane value exactly, 64-bit integers too, and a true result to 2^-11 ulp of a double.
using Wide = long double;

Wide value_of(LaneType type, Bits pattern);
Bits nearest(LaneType type, Wide value);  // integers saturate
bool is_nan(LaneType type, Bits pattern);
bool is_quiet_nan(LaneType type, Bits pattern);
std::string to_hex(LaneType type, Bits pattern);
std::string to_text(LaneType type, Bits pattern);  // the value, then the pattern

// A literal in a table of cases: 2, -0.0, 0.1F or f32(0x7fa00000).
class Number {
 public:
  template <class T>
  Number(T value) requires std::is_arithmetic_v<T> : type_(lane_type<T>),
                                                     pattern_(to_bits(value)) {}
  template <class T>
  Number(T value) requires std::is_enum_v<T> : Number(static_cast<int>(value)) {}

  // As a lane of that type. Throws if a floating value would have to be rounded.
  Bits as(LaneType type) const;

 private:
  LaneType type_;
  Bits pattern_;
};

}  // namespace quib::test
