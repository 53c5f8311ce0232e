// The table of the arctangent callouts.
#include "support/header.h"
#include "support/real.h"

namespace quib::tables {
namespace {

const Generator breakpoints("atan/tables/breakpoints.h", [](Header& header) {
  header.text(R"(
struct BreakpointAngle {
  double hi;  // 26 bits
  double lo;
};)");
  header.table(
      "atan b, for b = 1.25 * 2^k and 1.75 * 2^k with k from -3 to 53: the middles of the halves "
      "of those binades.",
      "BreakpointAngle _drudAtanHATab", 114, [](int j) {
        const Real angle = atan(ldexp(Real(j % 2 == 0 ? 1.25 : 1.75), j / 2 - 3));
        const Real hi = round_to_bits(angle, 26);
        return Entry{nearest<double>(hi), nearest<double>(angle - hi)};
      });
});

}  // namespace
}  // namespace quib::tables
