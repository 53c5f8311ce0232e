// The ranges and remarks that several families share, so that the report words them alike.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "support/lane.h"

namespace quib::test {

// The arguments for which a claim is made: the words that the report prints, and the test that
// decides which samples the claim covers. Build both in one place, so that they say the same.
template <class... A>
struct Range {
  std::string text;
  std::function<bool(A...)> covers;
};

// Both ranges at once.
template <class... A>
Range<A...> both(const Range<A...>& one, const Range<A...>& other) {
  return {one.text + ", " + other.text,
          [=](A... x) { return one.covers(x...) && other.covers(x...); }};
}

template <Floating T>
inline const Range<T> x_finite = {"x finite", [](T x) { return std::isfinite(x); }};

template <Floating T>
inline const Range<T> x_normal = {"x normal", [](T x) { return std::isnormal(x); }};

template <Floating T>
inline const Range<T> x_positive_normal = {"x normal, x > 0",
                                           [](T x) { return x > 0 && std::isnormal(x); }};

template <Floating T>
inline const Range<T> x_not_subnormal = {"x not subnormal",
                                         [](T x) { return std::fpclassify(x) != FP_SUBNORMAL; }};

// A number as the ranges write it: 2^k for a power of two far from 1, else its shortest decimal.
// Throws unless that decimal is exactly the number.
std::string exact_text(Wide number);

// "≤ 87.336541" or "< 2^1022": the shortest words that a number `inside` passes and the next
// number of its type, `outside`, fails. Of two as short, "<" if `strict`.
std::string separating_text(Wide inside, Wide outside, bool strict);

// The words for the positive numbers of type T that are at most `limit`, or below it if `strict`.
template <Floating T>
std::string limit_text(Wide limit, bool strict) {
  constexpr T infinity = std::numeric_limits<T>::infinity();
  const auto nearest = static_cast<T>(limit);
  const T inside = strict ? (nearest < limit ? nearest : std::nextafter(nearest, T{0}))
                          : (nearest <= limit ? nearest : std::nextafter(nearest, T{0}));
  return separating_text(inside, std::nextafter(inside, infinity), strict);
}

// |x| ≤ limit and |x| < limit, worded exactly for the numbers of type T.
template <Floating T>
Range<T> magnitude_at_most(Wide limit) {
  return {"|x| " + limit_text<T>(limit, false), [=](T x) { return std::fabs(x) <= limit; }};
}

template <Floating T>
Range<T> magnitude_below(Wide limit) {
  return {"|x| " + limit_text<T>(limit, true), [=](T x) { return std::fabs(x) < limit; }};
}

// From here on x / pi is a normal number too. A subnormal is too coarse for a relative bound.
template <Floating T>
constexpr T least_angle = 4 * std::numeric_limits<T>::min();

inline constexpr const char* meaningless_outside_range =
    "Outside the valid range the result means nothing.";

inline constexpr const char* infinity_gives_nan = "An infinity gives a NaN.";

// Words of variations, after their scope.
inline constexpr const char* own_kernel_words =
    "a kernel of its own can give other last bits, and other NaNs.";

inline std::string slow_path_beyond(const std::string& limit) {
  return "one lane beyond ±" + limit +
         " sends the whole vector down a slower path, so a lane's last bits can depend on the "
         "other lanes.";
}

// The report's table of such rows gives the largest error found and where.
inline std::string exceeds_opencl_limit(const std::string& where) {
  return "The error can exceed OpenCL C's limit " + where + ".";
}

}  // namespace quib::test
