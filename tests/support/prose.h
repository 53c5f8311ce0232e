// Passages that a page of prose must say word for word, wherever its lines break: what the README
// and the hand-written parts of docs/ state of the catalogue and of the committed results.
#pragma once

#include <string>
#include <vector>

namespace quib::test {

// "`j1`", "`j1` and `j3`"; "4", "1, 8 and 16".
template <class Item>
std::string listed(const std::vector<Item>& items, auto text) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    list += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + text(items[i]);
  }
  return list;
}

// "a", "a and b", "a, b and c".
inline std::string listed(const std::vector<std::string>& items) {
  return listed(items, [](const std::string& item) { return item; });
}

// A double as it is, in the fewest digits that give it back: 5.5, 2.2, 7.
std::string double_text(double number);

// The cells of a Markdown table's line, between its outer bars and without their padding: "| a |
// b |" gives a and b. An escaped bar stays in its cell.
std::vector<std::string> table_cells(const std::string& line);

// A line for each passage that the file at `path` does not contain, whitespace counting as one
// space; or one line if the file cannot be read.
std::vector<std::string> missing_passages(const std::string& path,
                                          const std::vector<std::string>& passages);

}  // namespace quib::test
