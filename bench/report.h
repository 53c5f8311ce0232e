#pragma once

#include <string>
#include <vector>

#include "timing.h"

namespace quib::test {

// From the timings of everything, rewrites what follows the marker of docs/performance.md, the
// aims and the tables, and draws docs/performance.svg. Returns whether that worked and every
// miss has its reason; prints each that has none.
bool write_report(const std::vector<Timing>& timings);

// How docs/performance.md and the README differ from what the committed tables give: each line
// after the marker that differs, each miss without its reason or reason without its miss, and
// each passage of the hand-written parts that they do not say.
std::vector<std::string> report_differences();

}  // namespace quib::test
