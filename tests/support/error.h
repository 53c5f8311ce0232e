// How far results are from the truth.
#pragma once

#include <span>

#include "support/caller.h"

namespace quib::test {

// In the bound's unit, and infinite for a result of the wrong kind. A NaN must be quiet unless the
// operation's remark lets it signal. In ulp, exact infinities and zeros and the sign of any zero
// must be right. An overflowed result counts as the first power of two beyond the range.
double error_of(const Operation& op, Bound::Unit unit, LaneType type, Bits result, Wide expected);

// The largest error under one claim, and where it arose.
struct Worst {
  double error = 0;
  long samples = 0;
  Arguments lane{};
  std::string report;

  void merge(const Worst& other);
};

// Measures exports of one operation against its reference.
class ErrorMeter {
 public:
  // At these widths on every tier.
  explicit ErrorMeter(const Operation& op, const std::vector<int>& widths = all_widths);

  void measure(std::span<const Arguments> lanes);

  // One for each of the operation's claims.
  const std::vector<Worst>& worst() const { return worst_; }

 private:
  struct Export {
    std::string tier;
    Caller caller;
  };

  const Operation& op_;
  std::vector<Export> exports_;
  std::vector<Worst> worst_;
};

}  // namespace quib::test
