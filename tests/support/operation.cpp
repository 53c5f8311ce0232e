#include "support/operation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "support/prose.h"

namespace quib::test {

bool Variation::covers(const std::string& tier, int width) const {
  return in_scope({tiers, widths}, tier, width);
}

std::string Variation::text() const {
  const std::string scope = scope_text({tiers, widths});
  return capitalized(scope.empty() ? words : scope + ", " + words);
}

bool in_scope(const Scope& scope, const std::string& tier, int width) {
  return std::ranges::count(scope.tiers, tier) != 0 && std::ranges::count(scope.widths, width) != 0;
}

std::string scope_text(const Scope& scope) {
  std::string text;
  if (scope.tiers != all_tiers) {
    text = "on " + listed(scope.tiers, [](const std::string& tier) { return "`" + tier + "`"; });
  }
  if (scope.widths != all_widths) {
    text += (text.empty() ? "at width" : " at width") +
            std::string(scope.widths.size() > 1 ? "s " : " ") +
            listed(scope.widths, [](int width) { return std::to_string(width); });
  }
  return text;
}

bool Estimate::covers(const std::string& tier, int width) const {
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
  return arguments[0] == LaneType::f32 || results[0] == LaneType::f32;
}

bool Operation::bound_exceeds_opencl_limit() const {
  const Bound bound = claims[0].bound;
  const double limit = std::atof(opencl_limit.c_str());
  return !native && bound.unit == Bound::Unit::ulp && limit > 0 && bound.limit > limit;
}

std::string Operation::label() const {
  return name + (is_float() ? "f" : "") + (native ? "_native" : "");
}

std::string Operation::symbol(const std::string& tier, int width) const {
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
