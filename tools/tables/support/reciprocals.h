#pragma once

#include "support/real.h"

namespace quib::tables {

// Entry j of __libm_rcp_table_256, for the tables of logarithms that go with it.
inline Real midpoint_reciprocal(int j) {
  return round_to_multiple(1 / (1 + Real(2 * j + 1) / 512), -11);
}

}  // namespace quib::tables
