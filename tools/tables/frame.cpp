// Tables that several families read.
#include "support/grids.h"
#include "support/header.h"

namespace quib::tables {
namespace {

const Generator reciprocals("frame/tables/reciprocals.h", [](Header& header) {
  header.table(
      "Entry j is the reciprocal of the midpoint of [1 + j/256, 1 + (j + 1)/256), as a multiple of "
      "2^-11. The logarithms of the log2 and lgamma callouts reduce their arguments by it.",
      "float __libm_rcp_table_256", 256,
      [](int j) { return nearest<float>(midpoint_reciprocal(j)); });
});

const Generator sqrt_seeds("frame/tables/sqrt_seeds.h", [](Header& header) {
  // Two binades are covered because a square root can halve only an even exponent. Entry 0 is 1,
  // entry 256 is about 1 / sqrt(2), and the extra entry 512 closes the range with 1/2 at 4.
  header.table(
      "Entry 256 k + j is 1 / sqrt(2^k * (1 + j/256)), as a multiple of 2^-11. The callouts of "
      "sqrt, hypot and the arcsine family start from it.",
      "double _drudSqrtHATab", 513, [](int i) { return rsqrt_seed(grid_point(i, 256), -11); });
});

const Generator powers("frame/tables/powers_128.h", [](Header& header) {
  header.table("2^(j/128), for exp2, exp10 and erfc.", "double powers_128", 128,
               [](int j) { return nearest<double>(root_of_two(j, 128)); });
});

// For the logarithms and powers that reduce by an integer reciprocal R.
// No result depends on the signs of the zeros at the two ends.
void centred_table(Header& header, const std::string& name, decltype(&mpfr::log2) logarithm,
                   double first_zero) {
  header.table("Entry R - 512 is -" + name + "(R / 512) up to R = 724, and -" + name +
                   "(R / 1024) from there on.",
               "double reciprocal_" + name + "_table", 513, [&](int k) {
                 // The change after 724, near 1024 / sqrt(2), keeps the logarithm small on both
                 // sides: for ln, R = 724 gives about -0.3465 and R = 725 about 0.3453.
                 const int r = 512 + k;
                 // The logarithm of 1 is +0, so the general formula would give -0 at both ends.
                 // The caller picks the sign of the first zero, and the last gets the opposite
                 // one.
                 if (r == 512 || r == 1024) {
                   return r == 512 ? first_zero : -first_zero;
                 }
                 // A call through a function pointer has no default arguments, so the rounding
                 // mode is spelled out.
                 return nearest<double>(-logarithm(Real(r) / (r <= 724 ? 512 : 1024), MPFR_RNDN));
               });
}

const Generator centred("frame/tables/reciprocal_logarithms.h", [](Header& header) {
  centred_table(header, "ln", mpfr::log, -0.0);
  centred_table(header, "log10", mpfr::log10, 0.0);
  centred_table(header, "log2", mpfr::log2, 0.0);
});

}  // namespace
}  // namespace quib::tables
