// Searches for an operation's largest errors, on every CPU that the process may run on.
#pragma once

#include "support/error.h"

namespace quib::test {

struct Measurement {
  const Operation* op;
  std::vector<Worst> worst;  // for each claim
  bool exhaustive = false;
};

// Special values, hard cases and so many samples, at every width and tier. The committed report
// takes the default.
constexpr long default_samples = 1'000'000;
Measurement sample(const Operation& op, long samples);

// Whether the general grade of this operation has one 32-bit argument and a fast enough reference.
bool can_exhaust(const Operation& op);

// Adds all 2^32 arguments, at width 4 on j1 and j3.
void exhaust(Measurement& measurement);

// What a search found under one claim.
struct Found {
  long drawn = 0;     // lanes under the claim
  long measured = 0;  // of them, those that MPFR measured
  // Batches with lanes under the claim of which the screen kept none; and batches whose worst by
  // the screen is farther from MPFR's worst than the margin by which it rules lanes out, so that
  // it cannot be trusted, with the farthest.
  long kept_none = 0;
  long misjudged = 0;
  double screen_gap = 0;
  std::vector<Worst> worst;  // the worst distinct lanes, the largest first
};

// Arguments drawn uniformly from a range each, lo to hi, for one operation at its basic width on
// every tier. For each claim, so many of the worst lanes.
std::vector<Found> search(const Operation& op, const std::vector<std::pair<Wide, Wide>>& ranges,
                          long lanes, std::size_t shown);

// The threads among which the runs share out their batches. By default there is one for each CPU
// that the process may run on.
void set_threads(int count);

}  // namespace quib::test
