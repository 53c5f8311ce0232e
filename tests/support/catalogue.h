// The catalogue of operations, which drives the convention test, the accuracy test and the
// benchmark. Each family fills in its rows in tests/catalogue/.
#pragma once

#include <string_view>

#include "support/operation.h"

namespace quib::test {

using Catalogue = std::vector<Operation>;

// A constant of this type enters a family's rows.
struct Family {
  Family(const char* name, void (*add_rows)(Catalogue&));
};

const Catalogue& catalogue();

// By its label. Throws if there is none.
const Operation& operation(std::string_view label);

// Those whose "family/label" matches a regular expression.
std::vector<const Operation*> operations_matching(const std::string& pattern);

}  // namespace quib::test
