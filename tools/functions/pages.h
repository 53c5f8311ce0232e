// What README.md and the hand-written pages of docs/ state of the catalogue of operations.
#pragma once

#include <string>
#include <vector>

namespace quib::test {

// A line for each fact that a page does not state as the catalogue gives it, with the words that
// it should say.
std::vector<std::string> unstated_facts();

}  // namespace quib::test
