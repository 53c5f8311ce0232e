#include "support/claims.h"

#include <cstdint>  // before mpfr.h, for its intmax_t functions
// clang-format off
#include <mpfr.h>
// clang-format on

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace quib::test {
namespace {

// Enough for a decimal of 21 digits to compare with a long double as it would exactly.
constexpr int precision = 256;

struct Decimal {
  std::string digits;  // without trailing zeros
  long exponent = 0;   // the number is 0.digits * 10^exponent

  // 87.336541, 128000, 0.25, 1.6e9, 8.5e37 or 1e-5
  std::string text() const {
    const auto count = static_cast<long>(digits.size());
    if (exponent > 7 || exponent < -3) {
      const std::string rest = count > 1 ? "." + digits.substr(1) : "";
      return digits.substr(0, 1) + rest + "e" + std::to_string(exponent - 1);
    }
    if (exponent <= 0) {
      return "0." + std::string(-exponent, '0') + digits;
    }
    if (exponent >= count) {
      return digits + std::string(exponent - count, '0');
    }
    return digits.substr(0, exponent) + "." + digits.substr(exponent);
  }

  // Whether it is below, equal to or above `number`, as -1, 0 or 1.
  int compare(Wide number) const {
    mpfr_t value;
    mpfr_init2(value, precision);
    mpfr_set_str(value, ("0." + digits + "e" + std::to_string(exponent)).c_str(), 10, MPFR_RNDN);
    const int order = mpfr_cmp_ld(value, number);
    mpfr_clear(value);
    return (order > 0) - (order < 0);
  }
};

// A positive number rounded to so many significant digits, up or down.
Decimal rounded(Wide number, int digits, mpfr_rnd_t mode) {
  mpfr_t value;
  mpfr_init2(value, precision);
  mpfr_set_ld(value, number, MPFR_RNDN);
  mpfr_exp_t exponent = 0;
  char* text = mpfr_get_str(nullptr, &exponent, 10, digits, value, mode);
  Decimal decimal = {text, exponent};
  mpfr_free_str(text);
  mpfr_clear(value);
  decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
  return decimal;
}

// 2^k, for a power of two that a decimal would write at length.
std::string power_text(Wide number) {
  int exponent = 0;
  if (number <= 0 || std::frexp(number, &exponent) != 0.5L || std::abs(exponent - 1) < 20) {
    return "";
  }
  return "2^" + std::to_string(exponent - 1);
}

// The words for positive numbers that `inside` passes and the greater `outside` fails.
std::string upper_text(Wide inside, Wide outside, bool strict) {
  if (const std::string power = power_text(outside); !power.empty()) {
    return "< " + power;
  }
  if (const std::string power = power_text(inside); !power.empty()) {
    return "≤ " + power;
  }
  // MPFR writes two digits or more. The trailing zeros go.
  for (int digits = 2; digits <= 21; ++digits) {
    // Either inside ≤ d < outside, or inside < d ≤ outside.
    const Decimal up = rounded(inside, digits, MPFR_RNDU);
    const Decimal down = rounded(outside, digits, MPFR_RNDD);
    const bool at_most = up.compare(outside) < 0;
    const bool below = down.compare(inside) > 0;
    if (below && (strict || !at_most)) {
      return "< " + down.text();
    }
    if (at_most) {
      return "≤ " + up.text();
    }
  }
  throw std::invalid_argument("no decimal of 21 digits separates the ends of a range");
}

// x < d is false where x ≥ d is true, and x ≤ d where x > d.
std::string negated(const std::string& words) {
  const std::size_t space = words.find(' ');
  const std::string relation = words.substr(0, space);
  return (relation == "<"   ? "≥"
          : relation == "≤" ? ">"
          : relation == ">" ? "≤"
                            : "<") +
         words.substr(space);
}

// x < d is -x > -d.
std::string mirrored(const std::string& relation) {
  return relation == "<" ? ">" : relation == "≤" ? "≥" : relation == ">" ? "<" : "≤";
}

// An MPFR number that clears itself.
class Float {
 public:
  explicit Float(mpfr_prec_t bits) { mpfr_init2(number_, bits); }
  Float(mpfr_prec_t bits, Wide value) : Float(bits) { mpfr_set_ld(number_, value, MPFR_RNDN); }
  Float(mpfr_prec_t bits, const Float& value) : Float(bits) {
    mpfr_set(number_, value.number_, MPFR_RNDN);
  }
  Float(const Float&) = delete;
  Float& operator=(const Float&) = delete;
  ~Float() { mpfr_clear(number_); }

  operator mpfr_ptr() { return number_; }

 private:
  mpfr_t number_;
};

}  // namespace

std::string exact_text(Wide number) {
  if (const std::string power = power_text(std::fabs(number)); !power.empty()) {
    return (number < 0 ? "-" : "") + power;
  }
  if (number == 0) {
    return "0";
  }
  for (int digits = 2; digits <= 21; ++digits) {
    const Decimal decimal = rounded(std::fabs(number), digits, MPFR_RNDN);
    if (decimal.compare(std::fabs(number)) == 0) {
      return (number < 0 ? "-" : "") + decimal.text();
    }
  }
  throw std::invalid_argument("no short decimal is exactly the limit of a range");
}

std::string shortest_text(Wide number) {
  if (number == 0) {
    return "0";
  }
  for (int digits = 2; digits <= 21; ++digits) {
    const Decimal decimal = rounded(std::fabs(number), digits, MPFR_RNDN);
    const std::string text = "0." + decimal.digits + "e" + std::to_string(decimal.exponent);
    if (std::strtold(text.c_str(), nullptr) == std::fabs(number)) {
      return (number < 0 ? "-" : "") + decimal.text();
    }
  }
  throw std::invalid_argument("no decimal of 21 digits rounds to the limit of a range");
}

std::string separating_text(Wide inside, Wide outside, bool strict) {
  if (!(inside != outside)) {
    throw std::invalid_argument("the ends of a range must be two numbers");
  }
  const bool upper = inside < outside;
  if (std::min(inside, outside) > 0) {
    return upper ? upper_text(inside, outside, strict)
                 : negated(upper_text(outside, inside, !strict));
  }
  if (std::max(inside, outside) < 0) {
    const std::string words = separating_text(-inside, -outside, strict);
    const std::size_t space = words.find(' ');
    return mirrored(words.substr(0, space)) + " -" + words.substr(space + 1);
  }
  // Zero lies between them, or is one of them.
  const std::string relations[2][2] = {{"≥", ">"}, {"≤", "<"}};
  for (const bool strictly : {strict, !strict}) {
    const std::string& relation = relations[upper][strictly];
    const auto passes = [&](Wide x) {
      return upper ? (strictly ? x < 0 : x <= 0) : (strictly ? x > 0 : x >= 0);
    };
    if (passes(inside) && !passes(outside)) {
      return relation + " 0";
    }
  }
  throw std::invalid_argument("zero does not separate the ends of a range");
}

std::partial_ordering order_in_binades(Wide x, Wide numerator, Wide denominator,
                                       const std::string& decimal) {
  if (!(x > 0 && std::isfinite(x) && std::isfinite(numerator) && denominator > 0 &&
        std::isfinite(denominator))) {
    // An infinite size, or a NaN, which Wide has as it is.
    return numerator * std::log2(x) / denominator <=> std::strtold(decimal.c_str(), nullptr);
  }
  // Compares numerator log2 x with decimal * denominator. Each factor has at most 64 bits, so
  // the products of the ends of their intervals are exact.
  for (mpfr_prec_t bits = 128; bits <= 1 << 16; bits *= 2) {
    Float base(64, x);
    Float logarithm(bits);
    const bool inexact = mpfr_log2(logarithm, base, MPFR_RNDN) != 0;
    Float low(bits, logarithm);
    Float high(bits, logarithm);
    if (inexact) {
      mpfr_nextbelow(low);
      mpfr_nextabove(high);
    }
    Float size[2] = {Float(bits + 64), Float(bits + 64)};
    Float factor(64, numerator);
    mpfr_mul(size[0], low, factor, MPFR_RNDN);
    mpfr_mul(size[1], high, factor, MPFR_RNDN);
    if (numerator < 0) {
      mpfr_swap(size[0], size[1]);
    }
    Float limit[2] = {Float(bits + 64), Float(bits + 64)};
    Float divisor(64, denominator);
    for (const int end : {0, 1}) {
      Float rounded_limit(bits);
      mpfr_set_str(rounded_limit, decimal.c_str(), 10, end == 0 ? MPFR_RNDD : MPFR_RNDU);
      mpfr_mul(limit[end], rounded_limit, divisor, MPFR_RNDN);
    }
    if (mpfr_cmp(size[0], limit[1]) > 0) {
      return std::partial_ordering::greater;
    }
    if (mpfr_cmp(size[1], limit[0]) < 0) {
      return std::partial_ordering::less;
    }
    if (mpfr_equal_p(size[0], size[1]) && mpfr_equal_p(limit[0], limit[1]) &&
        mpfr_equal_p(size[0], limit[0])) {
      return std::partial_ordering::equivalent;
    }
  }
  throw std::runtime_error("a power too close to a limit of a range to decide");
}

}  // namespace quib::test
