// Searches for an operation's largest errors, on all cores.
#pragma once

#include "support/error.h"

namespace quib::test {

struct Measurement {
  const Operation* op;
  std::vector<Worst> worst;  // for each claim
  bool exhaustive = false;
};

// Special values, hard cases and so many samples, at every width and tier.
Measurement sample(const Operation& op, long samples);

// Whether the general grade of this operation has one 32-bit argument and a fast enough reference.
bool can_exhaust(const Operation& op);

// Adds all 2^32 arguments, at width 4 on j1 and j3.
void exhaust(Measurement& measurement);

// Arguments drawn uniformly from a range each, lo to hi, for one operation at its basic width on
// every tier. For each claim, the worst of each batch of lanes, the largest first.
std::vector<std::vector<Worst>> search(const Operation& op,
                                       const std::vector<std::pair<Wide, Wide>>& ranges,
                                       long lanes);

}  // namespace quib::test
