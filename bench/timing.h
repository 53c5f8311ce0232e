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

  // Keeps the lower of each pair of times.
  void improve(const Timing& other) {
    libm = std::min(libm, other.libm);
    for (auto& [width, time] : at_width) {
      time = std::min(time, other.at_width.at(width));
    }
  }

  double basic() const { return at_width.at(op->basic_width()); }
  double speedup() const { return libm / basic(); }
  double wide_cost() const { return std::max(at_width.at(8), at_width.at(16)) / basic(); }
};

struct Effort {
  int passes = 1;          // over all operations: a busy spell of the machine seldom spoils two
  int rounds = 4;          // over the exports of one operation
  double seconds = 0.002;  // for one export in one round
};

// One for each tier.
std::vector<Timing> time_exports(const Operation& op, const Region& region,
                                 const std::vector<std::string>& tiers, Effort effort);

}  // namespace quib::test
