// The table of the arctangent callouts.
#include "support/grids.h"
#include "support/split.h"

namespace quib::tables {
namespace {

const Generator breakpoints("atan/tables/breakpoints.h", [](Header& header) {
  header.text(R"(
struct BreakpointAngle {
  double hi;  // 26 bits
  double lo;
};)");
  // The 114 entries are 57 binades of two halves each. Dividing by 8 moves the grid down to start
  // at 2^-3, so entry 0 is atan 0.15625.
  header.table(
      "atan b, for b = 1.25 * 2^k and 1.75 * 2^k with k from -3 to 53: the middles of the halves "
      "of those binades.",
      "BreakpointAngle _drudAtanHATab", 114,
      [](int j) { return split_rounded<double>(atan(grid_midpoint(j, 2) / 8), 26); });
});

}  // namespace
}  // namespace quib::tables
