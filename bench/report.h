#pragma once

#include "timing.h"

namespace quib::test {

// From the timings of everything, rewrites the tables that end docs/performance.md and draws
// docs/performance.svg. Returns whether that worked.
bool write_report(const std::vector<Timing>& timings);

}  // namespace quib::test
