/*
 * Names the exports of a catalogue row and puts into words where and how their results may differ.
 * A scope of tiers and widths decides whether a variation or an estimate covers an export, and the
 * same scope is turned into the text that describes it. A variation's sentence is built from its
 * scope, a phrase for its kind and the row's reason, in that order, and is capitalized last.
 */
#include "support/operation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <span>

#include "support/prose.h"

namespace quib::test {
namespace {

// "widths 2 to 16" for a run of three or more of all the widths, else as listed.
std::string widths_text(const std::vector<int>& widths) {
  const auto first = std::ranges::find(all_widths, widths.front());
  // A run must match all_widths element by element from its first width: 2, 3, 4 becomes "widths 2
  // to 4", while 1, 8, 16 is compared with 1, 2, 3 and so is listed.
  const bool run = widths.size() > 2 && std::ranges::equal(widths, std::span(first, widths.size()));
  const auto number = [](int width) { return std::to_string(width); };
  return widths.size() == 1 ? "width " + number(widths[0])
         : run              ? "widths " + number(widths.front()) + " to " + number(widths.back())
                            : "widths " + listed(widths, number);
}

// What the kind lets differ, before the row's reason.
std::string phrase(const Variation& v, bool valid_range) {
  const std::string nan = v.nan ? "`" + to_hex(v.result, *v.nan) + "`" : "";
  switch (v.kind) {
    case Variation::Kind::own_kernel:
      if (!valid_range) {
        return "a kernel of its own can give other last bits, and " +
               (v.nan ? "every NaN result is " + nan : std::string("other NaNs"));
      }
      return v.nan ? "a kernel of its own can give other last bits, outside the valid range other "
                     "results, and every NaN result is " +
                         nan
                   : "a kernel of its own can give other last bits and other NaNs, and outside "
                     "the valid range other results";
    case Variation::Kind::outside_range:
      return "outside the valid range the result can differ";
    case Variation::Kind::nan_sign:
      return "a NaN loses its sign";
    case Variation::Kind::either_nan_sign:
      return "a NaN can come out with either sign";
    case Variation::Kind::either_nan:
      return "of two NaN arguments either can come out";
    case Variation::Kind::other_lanes:
      // A bound in ulp comes first: if `nan` is named as well, the text speaks of the ulp alone.
      if (v.ulps != 0) {
        return "the other lanes can move a lane's result by up to " + std::to_string(v.ulps) +
               " ulp";
      }
      return v.nan ? "the other lanes can turn a NaN result into " + nan
                   : "a lane's result can depend on the other lanes";
  }
  return "";
}

}  // namespace

bool Variation::covers(const std::string& tier, int width) const {
  return in_scope({tiers, widths}, tier, width);
}

bool Variation::among_lanes() const {
  return kind == Kind::either_nan_sign || kind == Kind::either_nan || kind == Kind::other_lanes;
}

std::string Variation::text(const Operation& op) const {
  // A claim with an empty range holds for all arguments, so one such claim leaves nothing outside
  // the valid range to speak of.
  const bool valid_range =
      std::ranges::none_of(op.claims, [](const Claim& claim) { return claim.range.empty(); });
  const std::string scope = scope_text({tiers, widths});
  const std::string sentence = phrase(*this, valid_range) + (reason.empty() ? "." : ": " + reason);
  // Only the start of the whole sentence gets a capital, so the phrase stays in lower case after a
  // scope.
  return capitalized(scope.empty() ? sentence : scope + ", " + sentence);
}

bool in_scope(const Scope& scope, const std::string& tier, int width) {
  return std::ranges::count(scope.tiers, tier) != 0 && std::ranges::count(scope.widths, width) != 0;
}

std::string scope_text(const Scope& scope) {
  std::string text;
  // Lists are compared in order, so all tiers in another order would still be spelt out.
  if (scope.tiers != all_tiers) {
    text = "on " + listed(scope.tiers, [](const std::string& tier) { return "`" + tier + "`"; });
  }
  if (scope.widths != all_widths) {
    text += (text.empty() ? "at " : " at ") + widths_text(scope.widths);
  }
  return text;
}

bool Estimate::covers(const std::string& tier, int width) const {
  // The inequality flips the answer when all_but is set: the exports in the scope are then the
  // ones left out.
  return in_scope(scope, tier, width) != all_but;
}

std::string Estimate::text() const {
  const std::string text = scope_text(scope);
  return all_but && !text.empty() ? "except " + text : text;
}

std::string capitalized(std::string text) {
  if (!text.empty()) {
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  }
  return text;
}

bool Operation::is_float() const {
  // Either side is enough, so an f32 row whose first argument or first result is an integer still
  // counts.
  return arguments[0] == LaneType::f32 || results[0] == LaneType::f32;
}

bool Operation::bound_exceeds_opencl_limit() const {
  const Bound bound = claims[0].bound;
  // atof gives 0 for text that does not start with a number, and the test for a positive limit
  // then rules the row out. With a limit of "4", a bound of 5.5 ulp exceeds it and one of 4 does
  // not.
  const double limit = std::atof(opencl_limit.c_str());
  return !native && bound.unit == Bound::Unit::ulp && limit > 0 && bound.limit > limit;
}

std::string Operation::label() const {
  return name + (is_float() ? "f" : "") + (native ? "_native" : "");
}

std::string Operation::symbol(const std::string& tier, int width) const {
  // The width stands between the precision suffix and the grade: exp in f32, native, on j3 at
  // width 4 is __ocl_quib_j3_expf4_native, where label() gives expf_native.
  return "__ocl_quib_" + tier + "_" + name + (is_float() ? "f" : "") + std::to_string(width) +
         (native ? "_native" : "");
}

std::string Operation::describe(const Arguments& lane) const {
  std::string text = label();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    text += (i == 0 ? "(" : ", ") + to_text(arguments[i], lane[i]);
  }
  return text + ")";
}

}  // namespace quib::test
