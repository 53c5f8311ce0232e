// The ranges and remarks that several families share, so that the report words them alike.
#pragma once

#include <cmath>
#include <limits>
#include <string>

#include "support/lane.h"

namespace quib::test {

// The values of x for which a claim is made.
template <class T>
struct Range {
  const char* text;
  bool (*covers)(T);
};

template <Floating T>
constexpr Range<T> x_finite = {"x finite", [](T x) { return std::isfinite(x); }};

template <Floating T>
constexpr Range<T> x_normal = {"x normal", [](T x) { return std::isnormal(x); }};

template <Floating T>
constexpr Range<T> x_positive_normal = {"x normal, x > 0",
                                        [](T x) { return x > 0 && std::isnormal(x); }};

template <Floating T>
constexpr Range<T> x_not_subnormal = {"x not subnormal",
                                      [](T x) { return std::fpclassify(x) != FP_SUBNORMAL; }};

// From here on x / pi is a normal number too. A subnormal is too coarse for a relative bound.
template <Floating T>
constexpr T least_angle = 4 * std::numeric_limits<T>::min();

inline constexpr const char* meaningless_outside_range =
    "Outside the valid range the result means nothing.";

inline constexpr const char* infinity_gives_nan = "An infinity gives a NaN.";

inline std::string slow_path_beyond(const std::string& limit) {
  return "One lane beyond ±" + limit +
         " sends the whole vector down a slower path, so a lane's last bits can depend on the "
         "other lanes.";
}

inline std::string exceeds_opencl_limit(const std::string& where, const std::string& worst) {
  return "The error can exceed OpenCL C's limit " + where + ": " + worst + ".";
}

}  // namespace quib::test
