/*
 * Checks pages of prose for required passages and reads or writes the small pieces of text that
 * this needs. Page and passage are both reduced to single spaces before the search, so a line
 * break in either makes no difference.
 */
#include "support/prose.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>

namespace quib::test {
namespace {

// Every run of white space as one space, and none at either end.
std::string flowed(const std::string& text) {
  std::string flat;
  for (const char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) == 0) {
      // White space is added only after another character, which drops it at the start and
      // shortens runs; at most one space is left to remove at the end.
      flat += c;
    } else if (!flat.empty() && flat.back() != ' ') {
      flat += ' ';
    }
  }
  if (!flat.empty() && flat.back() == ' ') {
    flat.pop_back();
  }
  return flat;
}

}  // namespace

std::string double_text(double number) {
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double, and
  // 32 bytes hold the longest.
  return {text, std::to_chars(text, text + sizeof text, number).ptr};
}

std::vector<std::string> table_cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  // Starts after the opening bar. A cell is stored only when its closing bar is met, so text after
  // the last bar is dropped.
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '|' && line[i - 1] != '\\') {
      const std::size_t first = cell.find_first_not_of(' ');
      cells.push_back(first == std::string::npos
                          ? ""
                          : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return cells;
}

std::vector<std::string> missing_passages(const std::string& path,
                                          const std::vector<std::string>& passages) {
  std::ifstream file(path);
  if (!file) {
    return {path + " cannot be read"};
  }
  const std::string page = flowed({std::istreambuf_iterator<char>(file), {}});
  std::vector<std::string> missing;
  for (const std::string& passage : passages) {
    if (page.find(flowed(passage)) == std::string::npos) {
      missing.push_back(path + " does not say: " + flowed(passage));
    }
  }
  return missing;
}

}  // namespace quib::test
