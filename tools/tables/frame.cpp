// Tables that several families read.
#include "support/header.h"
#include "support/reciprocals.h"

namespace quib::tables {
namespace {

const Generator reciprocals("frame/tables/reciprocals.h", [](Header& header) {
  header.table(
      "Entry j is the reciprocal of the midpoint of [1 + j/256, 1 + (j + 1)/256), as a multiple of "
      "2^-11. The logarithms of the log2 and lgamma callouts reduce their arguments by it.",
      "float __libm_rcp_table_256", 256,
      [](int j) { return nearest<float>(midpoint_reciprocal(j)); });
});

const Generator powers("frame/tables/powers_128.h", [](Header& header) {
  header.table("2^(j/128), for exp2, exp10 and erfc.", "double powers_128", 128,
               [](int j) { return nearest<double>(exp2(Real(j) / 128)); });
});

}  // namespace
}  // namespace quib::tables
