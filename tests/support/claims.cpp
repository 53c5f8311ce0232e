#include "support/claims.h"

#include <cstdint>  // before mpfr.h, for its intmax_t functions
// clang-format off
#include <mpfr.h>
// clang-format on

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

std::string separating_text(Wide inside, Wide outside, bool strict) {
  if (!(0 < inside && inside < outside)) {
    throw std::invalid_argument("a limit of a range must be positive");
  }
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

}  // namespace quib::test
