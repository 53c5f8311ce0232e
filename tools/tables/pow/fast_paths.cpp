// The tables of the fast paths of pow, powr, pown and rootn.
#include <cmath>

#include "log_entry.h"
#include "support/grids.h"

namespace quib::tables {
namespace {

// ---- The general grade

const Generator float_power("pow/tables/float_power.h", [](Header& header) {
  // The struct comes before the table whose declaration names it.
  header.text(R"(
// Padded, so that one load takes an entry.
struct alignas(16) PowLogEntry {
  float hi;
  float lo;
  float reciprocal;
};)");
  header.table(
      "Entry j has R = 1 / (1 + j/64) as a multiple of 2^-8, and -ln R = hi + lo, with hi a "
      "multiple of 2^-14.",
      "PowLogEntry pow_log_table", 65, [](int j) {
        // For j = 2, 256 * 64/66 = 248.24, so R = 248/256. The logarithm is then taken of 256/248,
        // the exact inverse of what is stored.
        const Real reciprocal = round_to_multiple(1 / grid_point(j, 64), -8);
        // log_entry learns its type from the split. Truncating a logarithm that is not negative
        // leaves lo at zero or above.
        return log_entry(split_at<float>(log(1 / reciprocal), -14, MPFR_RNDZ), reciprocal);
      });
});

const Generator double_power("pow/tables/double_power.h", [](Header& header) {
  header.text(R"(
struct PowLog2Entry {
  double hi;
  double lo;
  double reciprocal;
};)");
  header.table(
      "With L = log2(e) cut to 23 bits, entry j has R = L / (1 + j/1024) to 23 bits, and "
      "log2(L / R) = hi + lo, with 21 bits in hi. From j = 512 on the logarithm is less by 1.",
      "PowLog2Entry pow_log2_table", 1025, [](int j) {
        const Real reciprocal = round_to_bits(short_log2e<double> / grid_point(j, 1024), 23);
        // From 1.5 up the values run from about -0.415 to 0, so whoever reads the table has to add
        // the 1 back through the exponent.
        const Real log = log2(short_log2e<double> / reciprocal) - (j >= 512 ? 1 : 0);
        // Here hi has a fixed number of significant bits, not a fixed last place, so its grid gets
        // finer as the logarithm shrinks.
        return log_entry(split_truncated<double>(log, 21), reciprocal);
      });
});

const Generator powers_of_two("pow/tables/powers_of_two.h", [](Header& header) {
  header.text(R"(
template <Floating T>
struct PowExp2Entry {
  T hi;
  T lo;
};)");
  header.table("2^(j/128) = hi + lo, with hi a multiple of 2^-22.",
               "PowExp2Entry<float> pow_exp2_float_table", 128,
               [](int j) { return split_at<float>(root_of_two(j, 128), -22); });
  header.table("2^(j/128) = hi + lo, with lo rounded toward zero.",
               "PowExp2Entry<double> pow_exp2_double_table", 128, [](int j) -> Entry {
                 const Real power = root_of_two(j, 128);
                 const auto hi = nearest<double>(power);
                 // The subtraction is done in Real, where the bits below hi still exist. Rounding
                 // toward zero keeps lo no larger than the true remainder.
                 return {hi, (power - hi).toDouble(MPFR_RNDZ)};
               });
});

// ---- The native double grade, and float rootn

const Generator coarse_power("pow/tables/coarse_power.h", [](Header& header) {
  // There is no entry for j = 2048. Interpolating after the last entry needs twice entry 0 as its
  // upper end.
  header.table(
      "Entry j is 2^(j/2048) * (1 - 7.16e-9). The factor centres the error of interpolating "
      "linearly between entries.",
      "double coarse_exp2_table", 2048, [](int j) {
        constexpr double centring = 0x1.ffffffc27dd9ep-1;
        const double entry = nearest<double>(root_of_two(j, 2048)) * centring;
        // The entry is about 1.52, so stepping toward 2 raises it by one last place.
        return j == 1242 ? std::nextafter(entry, 2) : entry;  // results depend on this last bit
      });
});

}  // namespace
}  // namespace quib::tables
