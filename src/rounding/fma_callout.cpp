// x * y + z with one rounding, in integers of twice the width of the format.
#include <algorithm>

#include "frame/operands.h"
#include "rounding/callouts.h"

namespace quib::rounding {
namespace {

// ---- The rounding direction

// The values are those of the x87 control word's rounding field.
enum class Direction { nearest, down, up, toward_zero };

Direction current_direction() {
  std::uint16_t control = 0;
  asm volatile("fnstcw %0" : "=m"(control));
  return static_cast<Direction>((control >> 10) & 3);
}

// ---- Double-width arithmetic

int leading_zeros(uint64_t n) { return std::countl_zero(n); }

int leading_zeros(__uint128_t n) {
  const auto high = static_cast<uint64_t>(n >> 64);
  return high != 0 ? leading_zeros(high) : 64 + leading_zeros(static_cast<uint64_t>(n));
}

// n >> count, with the last bit set if any that fell off was. That is all that rounding needs to
// know of them.
template <class Digits>
Digits shift_right_sticky(Digits n, int count) {
  count = std::min<int>(count, 8 * sizeof(Digits) - 1);
  const Digits kept = n >> count;
  return kept | Digits{kept << count != n};
}

// A number whose biased exponent is `field` if the top bit of its digits is set.
template <Floating T>
struct Term {
  using Digits = std::conditional_t<std::same_as<T, float>, uint64_t, __uint128_t>;
  static constexpr int width = 8 * sizeof(Digits);
  static constexpr int precision = Format<T>::fraction_bits + 1;

  Digits digits;
  int field;
  bool negative;
};

// The two terms start with their top bit clear, to leave room for a carry.
template <Floating T>
Term<T> addend(T z) {
  constexpr int shift = Term<T>::width - 1 - Term<T>::precision;
  const Normalized<T> normal = normalize(z);
  return {.digits = typename Term<T>::Digits{normal.significand()} << shift,
          .field = normal.field + 1,
          .negative = sign_bit(z)};
}

template <Floating T>
Term<T> product(T x, T y) {
  constexpr int length = 2 * Term<T>::precision;
  const Normalized<T> a = normalize(x);
  const Normalized<T> b = normalize(y);
  const auto digits = typename Term<T>::Digits{a.significand()} * b.significand();
  const auto carry = static_cast<int>(digits >> (length - 1));
  return {.digits = digits << (Term<T>::width - length - carry),
          .field = a.field + b.field - Format<T>::bias + carry + 1,
          .negative = sign_bit(x) != sign_bit(y)};
}

// Digits fall off only if the terms are many binades apart, and then at most one cancels: the
// sticky bit stays far below those that decide the rounding.
template <Floating T>
Term<T> sum(Term<T> large, Term<T> small) {
  if (large.field < small.field || (large.field == small.field && large.digits < small.digits)) {
    std::swap(large, small);
  }
  const auto aligned = shift_right_sticky(small.digits, large.field - small.field);
  large.digits += large.negative == small.negative ? aligned : -aligned;
  return large;
}

// ---- Rounding

// A magnitude, cut off after the last place of the format.
template <Floating T>
struct Truncated {
  Unsigned<T> pattern;
  bool half;  // the first bit cut off
  bool more;  // any of the others
};

// Beyond the largest number, the pattern is that of infinity or higher.
template <Floating T>
Truncated<T> truncate(Term<T> term) {
  const int shift = leading_zeros(term.digits);
  auto digits = term.digits << shift;
  int field = std::min(term.field - shift, Format<T>::top_exponent_field);
  if (field < 1) {
    digits = shift_right_sticky(digits, 1 - field);
    field = 1;
  }

  // The leading one, which a subnormal lacks, adds itself to the exponent field.
  const auto significand = static_cast<Unsigned<T>>(digits >> (term.width - term.precision));
  const auto cut_off = digits << term.precision;
  return {
      .pattern = (static_cast<Unsigned<T>>(field - 1) << Format<T>::fraction_bits) + significand,
      .half = cut_off >> (term.width - 1) != 0,
      .more = cut_off << 1 != 0};
}

// For an inexact result. Rounded to the least normal number, it may still count as tiny.
template <Floating T>
bool underflows(Truncated<T> cut, Unsigned<T> rounded, Direction direction) {
  constexpr Unsigned<T> least_normal = bits(std::numeric_limits<T>::min());
  if (rounded != least_normal) {
    return rounded < least_normal;
  }
  const bool toward_infinity = direction == Direction::down || direction == Direction::up;
  return toward_infinity ? cut.pattern < least_normal && !cut.half : cut.half && !cut.more;
}

template <Floating T>
T round(Term<T> term, Direction direction) {
  if (term.digits == 0) {
    return direction == Direction::down ? -T{0} : T{0};
  }
  const Truncated<T> cut = truncate(term);
  Unsigned<T> rounded = cut.pattern;
  if (cut.half | cut.more) {
    discard(at_run_time(T{1}) + std::numeric_limits<T>::min());  // the inexact flag
    const Direction outward = term.negative ? Direction::down : Direction::up;
    rounded += direction == Direction::nearest ? cut.half & (cut.more | (cut.pattern % 2 == 1))
                                               : direction == outward;
    if (underflows(cut, rounded, direction)) {
      discard(raise_underflow<T>());
    }
  }
  if (rounded >= Format<T>::exponent_mask) {
    return raise_overflow<T>(term.negative);
  }
  return from_bits<T>(rounded | (term.negative ? Format<T>::sign_mask : 0));
}

// ---- The cases

template <Floating T>
T fused_multiply_add(T x, T y, T z) {
  if (is_nan(x) || is_nan(y)) {
    return first_nan(first_nan(x, y), z);
  }
  if (is_nan(z)) {
    return quieted(z);
  }
  const auto is_exact_factor = [](T v) { return is_zero(v) || is_infinite(v) || abs(v) == 1; };
  if (is_exact_factor(x) || is_exact_factor(y)) {
    return x * y + z;
  }
  if (is_infinite(z)) {
    return z;
  }
  if (is_zero(z)) {
    return x * y;  // adding +0 would take the sign from a product that underflows to -0
  }
  return round(sum(product(x, y), addend(z)), current_direction());
}

}  // namespace

extern "C" cout_status __ocl_quib_sfma_cout_rare(const float* x, const float* y, const float* z,
                                                 float* result) {
  return deliver(result, fused_multiply_add(*x, *y, *z));
}

extern "C" cout_status __ocl_quib_dfma_cout_rare(const double* x, const double* y, const double* z,
                                                 double* result) {
  return deliver(result, fused_multiply_add(*x, *y, *z));
}

}  // namespace quib::rounding
