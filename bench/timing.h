// Times an operation's exports and its scalar twin on the same arguments.
#pragma once

#include <map>

#include "support/operation.h"

namespace quib::test {

// In nanoseconds a lane.
struct Timing {
  const Operation* op;
  std::string name;  // the label, and the region if it is not the ordinary one
  std::string tier;
  double libm;
  std::map<int, double> at_width;

  double basic() const { return at_width.at(op->basic_width()); }
  double speedup() const { return libm / basic(); }
  double wide_cost() const { return std::max(at_width.at(8), at_width.at(16)) / basic(); }
};

struct Effort {
  int rounds = 5;
  double seconds = 0.002;  // for one export in one round
};

// One for each tier.
std::vector<Timing> time_exports(const Operation& op, const Region& region,
                                 const std::vector<std::string>& tiers, Effort effort);

}  // namespace quib::test
