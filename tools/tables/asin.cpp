// The table of the arcsine and arccosine callouts.
#include "support/grids.h"
#include "support/header.h"

namespace quib::tables {
namespace {

const Generator root_seeds("asin/tables/root_seeds.h", [](Header& header) {
  header.table(
      "1 / sqrt v as a multiple of 2^-11, for v in 256 steps from 1 to 2 and 256 more from 2 to 4.",
      "double _drudASinHATab", 513, [](int j) { return rsqrt_seed(grid_point(j, 256), -11); });
});

}  // namespace
}  // namespace quib::tables
