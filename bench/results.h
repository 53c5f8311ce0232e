// The committed results of the benchmark, figure for figure as docs/performance.md's tables print
// them. The aims, the README's figures and the check all come from these.
#pragma once

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "timing.h"

namespace quib::test {

// The tiers whose figures the tables show for each function.
inline const std::vector<std::string> shown_tiers = {"j1", "j3"};

// A line of a family's table: a row of the catalogue on its ordinary arguments or on a region.
struct Result {
  const Operation* op;
  std::string region;             // empty for the ordinary arguments
  double libm;                    // nanoseconds a lane
  double j3;                      // nanoseconds a lane at the basic width on j3
  std::array<double, 2> speedup;  // for each shown tier
  std::array<double, 2> wide;     // for each shown tier

  std::string name() const;  // "asinh_native (above 1)"
  // Nanoseconds a lane on a shown tier, at the basic width or the dearer wide one.
  double basic(std::size_t tier) const { return tier == 0 ? libm / speedup[0] : j3; }
  double widest(std::size_t tier) const { return basic(tier) * wide[tier]; }
};

struct Speeds {
  std::map<std::string, std::array<double, 2>> means;  // for each tier: float4, double2
  std::vector<Result> rows;
};

// The general grade, on ordinary arguments, of an operation that has a native grade too.
bool is_elementary(const Operation& op, const std::string& region);

// The geometric mean of the speed-ups of the elementary functions in one precision.
double mean_speedup(const std::vector<double>& speedups);

// From the timings, rounded as the tables print them.
Speeds results_of(const std::vector<Timing>& timings);

// From the tables of docs/performance.md, which follow its marker. The means of the shown tiers
// are those of the rows; that of another tier is as written. Adds a line to `problems` for each
// table line that names no row of the catalogue and each row or region that has no line.
Speeds read_results(const std::string& tables, std::vector<std::string>& problems);

// The tables.
void write_tables(std::ostream& out, const Speeds& results);

}  // namespace quib::test
