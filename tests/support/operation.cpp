#include "support/operation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "support/prose.h"

namespace quib::test {

bool Variation::covers(const std::string& tier, int width) const {
  return std::ranges::count(tiers, tier) != 0 && std::ranges::count(widths, width) != 0;
}

std::string Variation::text() const {
  std::string scope;
  if (tiers != all_tiers) {
    scope = "On " + listed(tiers, [](const std::string& tier) { return "`" + tier + "`"; });
  }
  if (widths != all_widths) {
    scope += (scope.empty() ? "At width" : " at width") +
             std::string(widths.size() > 1 ? "s " : " ") +
             listed(widths, [](int width) { return std::to_string(width); });
  }
  if (scope.empty()) {
    std::string sentence = words;
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    return sentence;
  }
  return scope + ", " + words;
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
