#include "support/operation.h"

#include <algorithm>
#include <cctype>

namespace quib::test {
namespace {

// "`j1`", "`j1` and `j3`"; "4", "1, 8 and 16".
template <class Item>
std::string listed(const std::vector<Item>& items, auto text) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    list += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + text(items[i]);
  }
  return list;
}

}  // namespace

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
