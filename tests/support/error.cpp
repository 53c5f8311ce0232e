/*
 * Reduces results to one figure for each claim, the largest error seen, along with the lane and a
 * sentence that says where it arose. ErrorMeter sets up a caller per tier and width, and measure()
 * runs them all on the same lanes before it judges a lane against the operation's reference, under
 * the claims that cover it. The worst cases build up over repeated calls, and merge() joins two of
 * them.
 */
#include "support/error.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace quib::test {
namespace {

constexpr double wrong = std::numeric_limits<double>::infinity();

template <Floating T>
double error_in_ulp(Wide value, Wide expected) {
  using Limits = std::numeric_limits<T>;
  // A result that underflows to zero must keep the sign of the truth, though the truth itself is
  // not zero.
  if (value == 0 && std::signbit(value) != std::signbit(expected)) {
    return wrong;
  }
  if (expected == 0 || std::isinf(expected)) {
    return value == expected ? 0 : wrong;
  }
  static const Wide beyond = std::ldexp(Wide{1}, Limits::max_exponent);
  // For float both are capped at 2^128, so infinity in place of the largest finite float is off by
  // 2^104, which is 1 ulp there.
  const Wide distance = std::clamp(value, -beyond, beyond) - std::clamp(expected, -beyond, beyond);
  // The lower limit gives subnormals the spacing of the smallest normal number: for float the
  // exponent stops at -126, so an ulp is 2^-149.
  const int exponent =
      std::clamp(std::ilogb(expected), Limits::min_exponent - 1, Limits::max_exponent - 1);
  return static_cast<double>(std::ldexp(std::fabs(distance), Limits::digits - 1 - exponent));
}

}  // namespace

double error_of(const Operation& op, Bound::Unit unit, LaneType type, Bits result, Wide expected) {
  const Wide value = value_of(type, result);
  // NaNs are settled first, because they would fail the equality tests below.
  if (std::isnan(expected) || std::isnan(value)) {
    const bool right = op.signalling_nans.empty() ? is_quiet_nan(type, result) : std::isnan(value);
    return std::isnan(expected) && right ? 0 : wrong;
  }
  if (!is_floating(type)) {
    return value == expected ? 0 : wrong;
  }
  if (unit == Bound::Unit::exact) {
    return value == expected && std::signbit(value) == std::signbit(expected) ? 0 : wrong;
  }
  if (unit == Bound::Unit::ulp) {
    return type == LaneType::f32 ? error_in_ulp<float>(value, expected)
                                 : error_in_ulp<double>(value, expected);
  }
  // Settled before the division, where 0/0 or infinity less infinity would give a NaN.
  if (value == expected || std::isinf(expected)) {
    return value == expected ? 0 : wrong;
  }
  const Wide scale = unit == Bound::Unit::relative ? expected : 1;
  return static_cast<double>(std::fabs((value - expected) / scale));
}

void Worst::merge(const Worst& other) {
  // Added up first, because the assignment below overwrites samples.
  const long total = samples + other.samples;
  if (other.error > error) {
    *this = other;
  }
  samples = total;
}

ErrorMeter::ErrorMeter(const Operation& op, const std::vector<int>& widths)
    : op_(op), worst_(op.claims.size()) {
  for (const std::string& tier : all_tiers) {
    for (const int width : widths) {
      exports_.push_back({tier, Caller(op, tier, width)});
    }
  }
}

void ErrorMeter::measure(std::span<const Arguments> lanes) {
  std::vector<std::vector<Results>> results;
  results.reserve(exports_.size());
  for (Export& each : exports_) {
    results.push_back(each.caller(lanes));
  }

  const auto judge = [&](const Claim& claim, std::size_t lane, Expected expected, Worst& worst) {
    for (std::size_t e = 0; e < exports_.size(); ++e) {
      // The same bits were judged, or skipped as equal to judged ones, at the export before.
      if (e > 0 && results[e][lane] == results[e - 1][lane]) {
        continue;
      }
      for (std::size_t r = 0; r < op_.results.size(); ++r) {
        const Bits result = results[e][lane][r];
        const double error = error_of(op_, claim.bound.unit, op_.results[r], result, expected[r]);
        if (error > worst.error) {
          char truth[40];
          std::snprintf(truth, sizeof truth, "%.21Lg", expected[r]);
          const bool signals =
              is_nan(op_.results[r], result) && !is_quiet_nan(op_.results[r], result);
          worst.error = error;
          worst.lane = lanes[lane];
          worst.report = op_.describe(lanes[lane]) + " gives " + to_text(op_.results[r], result) +
                         (signals ? ", a signalling NaN," : "") + " for " + truth + " on " +
                         exports_[e].tier + " at width " + std::to_string(exports_[e].caller.width);
        }
      }
    }
  };

  for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
    for (std::size_t c = 0; c < op_.claims.size(); ++c) {
      if (op_.claims[c].covers(lanes[lane])) {
        ++worst_[c].samples;
        // The reference is computed only for lanes that a claim covers, once for each such claim.
        judge(op_.claims[c], lane, op_.reference(lanes[lane]), worst_[c]);
      }
    }
  }
}

}  // namespace quib::test
