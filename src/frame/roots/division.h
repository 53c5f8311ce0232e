// What inv and div share: their constants, and the grouped reciprocal of the native double grade.
#pragma once

#include "frame/export.h"

namespace quib::roots {

struct DivisionFloatData {
  Row<float> zero = 0;
  Row<float> one = 1;
};

struct DivisionDoubleData {
  Row<double> zero = 0;
  Row<double> one = 1;
  Row<uint64_t> exponent_mask = Format<double>::exponent_mask;
  Row<uint64_t> sign_and_fraction_mask = ~Format<double>::exponent_mask;
  Row<uint64_t> twice_bias = uint64_t{2046} << 52;
  Row<double> top_binade = 0x1p1023;
};

inline constexpr DivisionFloatData __ocl_quib_sdiv_data;
inline constexpr DivisionDoubleData __ocl_quib_ddiv_data;

inline Mask32 is_special_divisor(F32 y) { return y == opaque(__ocl_quib_sdiv_data).zero; }

// Zeros and subnormals.
inline Mask64 is_special_divisor(F64 y) {
  const auto& c = opaque(__ocl_quib_ddiv_data);
  return (y & c.exponent_mask) == c.zero;
}

// 1/a, 1/b, 1/c and 1/d from one division: 1/a = bcd / abcd, and so on. The products are of the
// significands, so they stay in range, and the lanes affect each other only by rounding. A zero or
// subnormal counts as 1.f * 2^-1023.
inline std::array<F64, 4> four_reciprocals(const std::array<F64, 4>& y) {
  const auto& k = opaque(__ocl_quib_ddiv_data);
  const auto significand = [&](int i) { return (y[i] & k.sign_and_fraction_mask) | k.one; };
  const auto scale = [&](int i) {
    return as<F64>((k.twice_bias - (bits(y[i]) & k.exponent_mask)) & k.exponent_mask);
  };

  const F64 a = significand(0);
  const F64 b = significand(1);
  const F64 c = significand(2);
  const F64 d = significand(3);
  const F64 ab = a * b;
  const F64 cd = c * d;
  const F64 r = k.one / (ab * cd);
  return {scale(0) * ((b * cd) * r), scale(1) * ((a * cd) * r), scale(2) * ((ab * d) * r),
          scale(3) * ((ab * c) * r)};
}

// The groups are lanes a quarter of the vector apart. A single register is all four of its group.
template <int N>
Vector<double, N> grouped_reciprocal(const Vector<double, N>& y) {
  constexpr int stride = N / 8;
  Vector<double, N> reciprocal;
  unrolled<std::max(stride, 1)>([&](int group) {
    const auto member = [&](int i) { return group + i * stride; };
    auto four =
        four_reciprocals({y.reg[member(0)], y.reg[member(1)], y.reg[member(2)], y.reg[member(3)]});
    unrolled<4>([&](int i) { reciprocal.reg[member(i)] = four[i]; });
  });
  return reciprocal;
}

// 1 / y or, given a dividend, x * (1 / y), on N lanes at once. Within 6 ulp.
template <int N, class... Dividend>
struct GroupedQuotient {
  using V = Vector<double, N>;

  static V compute(Dividend... x, V y) {
    V quotient = grouped_reciprocal(y);
    unrolled<V::registers>([&](int i) { quotient.reg[i] = (x.reg[i] * ... * quotient.reg[i]); });
    return quotient;
  }

  // From 2^1023 on, and for a NaN, the scale 2^-e has no exponent field. Such lanes divide.
  static Mask64 has_no_scale(F64 y) {
    const auto& c = opaque(__ocl_quib_ddiv_data);
    return (y & c.exponent_mask) >= c.top_binade;
  }

  static Mask64 takes_detour(Simd<typename Dividend::Lane>... /*x*/, F64 y) {
    return has_no_scale(y);
  }

  struct Detour {
    static V compute(Dividend... x, V y) {
      const F64 one = opaque(__ocl_quib_ddiv_data).one;
      V quotient = GroupedQuotient::compute(x..., y);
      unrolled<V::registers>([&](int i) {
        const F64 dividend = (x.reg[i] * ... * one);
        quotient.reg[i] = select(has_no_scale(y.reg[i]), dividend / y.reg[i], quotient.reg[i]);
      });
      return quotient;
    }
  };
};

// The native double grade divides at widths 2 to 4, and groups at the others.
template <class Dividing, template <int N> class Grouping>
struct GroupedAtOuterWidths {
  template <int Width>
  using AtWidth = std::conditional_t<(Width >= 2 && Width <= 4), Dividing,
                                     Grouping<std::max(stored_lanes(Width), 2)>>;
};

}  // namespace quib::roots
