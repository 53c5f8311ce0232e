/*
 * Collects row-adding functions by family name, then builds the whole list once, on the first
 * lookup. A family registered after that adds no rows.
 */
#include "support/catalogue.h"

#include <algorithm>
#include <map>
#include <regex>
#include <stdexcept>

namespace quib::test {
namespace {

// A local static exists before the first Family constant uses it, whatever order the source files
// initialise in.
auto& families() {
  static std::map<std::string, void (*)(Catalogue&)> by_name;
  return by_name;
}

}  // namespace

Family::Family(const char* name, void (*add_rows)(Catalogue&)) { families()[name] = add_rows; }

const Catalogue& catalogue() {
  static const Catalogue all = [] {
    Catalogue rows;
    for (const auto& [name, add_rows] : families()) {
      const std::size_t first = rows.size();
      add_rows(rows);
      // Rows from first onward are this family's, so add_rows must only append.
      for (std::size_t i = first; i < rows.size(); ++i) {
        rows[i].family = name;
      }
    }
    return rows;
  }();
  return all;
}

const Operation& operation(std::string_view label) {
  const auto found = std::find_if(catalogue().begin(), catalogue().end(),
                                  [&](const Operation& op) { return op.label() == label; });
  if (found == catalogue().end()) {
    throw std::invalid_argument("no operation " + std::string(label) + " in the catalogue");
  }
  return *found;
}

std::vector<const Operation*> operations_matching(const std::string& pattern) {
  const std::regex expression(pattern);
  std::vector<const Operation*> matches;
  for (const Operation& op : catalogue()) {
    // The search matches anywhere in the text, so a pattern needs ^ and $ to select one exact
    // label.
    if (std::regex_search(op.family + "/" + op.label(), expression)) {
      matches.push_back(&op);
    }
  }
  return matches;
}

}  // namespace quib::test
