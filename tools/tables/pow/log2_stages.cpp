// The three stages by which the callouts of the powers find a logarithm.
#include "log_entry.h"
#include "support/grids.h"

namespace quib::tables {
namespace {

// The index of a later stage is a rounded field of a number near 1. Entries 0 to last_above serve
// the numbers from 1 up. The others serve those below 1, where the field's steps are half as large.
struct NodesAroundOne {
  int last_above;
  int last;
  int bits;

  Real operator()(int j) const {
    return 1 + ldexp(j <= last_above ? Real(j) : Real(j - last) / 2, -bits);
  }
};

template <Floating T>
void write_stages(Header& header) {
  const std::string type = type_name<T>();
  const auto declaration = [&](const std::string& stage) {
    return "PowStageEntry<" + type + "> pow_" + type + "_" + stage + "_stage";
  };
  const auto entry = [](const Real& log, const Real& reciprocal) {
    return log_entry(split_at<T>(log, by_precision<T>(-17, -42), MPFR_RNDZ), reciprocal);
  };

  const int first_last = by_precision<T>(8, 32);
  header.table("Reciprocals R of [1, 2], with -log2 R. In the upper half that is less by 1.",
               declaration("first"), first_last + 1, [&](int j) {
                 const Real r =
                     round_to_multiple(1 / grid_point(j, first_last), by_precision<T>(-7, -15));
                 return entry(log2(1 / r) - (2 * j >= first_last ? 1 : 0), r);
               });

  const auto second = by_precision<T>(NodesAroundOne{2, 8, 5}, NodesAroundOne{14, 32, 9});
  header.table("Reciprocals R of the numbers from 1 up, then of those up to 1, with -log2 R.",
               declaration("second"), second.last + 1, [&](int j) {
                 const Real exact = 1 / second(j);
                 const Real r = std::same_as<T, float> ? round_to_multiple(exact, -6)
                                                       : round_to_bits(exact, 15);
                 return entry(log2(1 / r), r);
               });

  const auto third = by_precision<T>(NodesAroundOne{4, 16, 8}, NodesAroundOne{60, 128, 15});
  header.table("Likewise and closer to 1, with R scaled by the short log2(e), L, and log2(L / R).",
               declaration("third"), third.last + 1, [&](int j) {
                 const Real r =
                     round_to_multiple(short_log2e<T> / third(j), by_precision<T>(-9, -22));
                 return entry(log2(short_log2e<T> / r), r);
               });
}

const Generator log2_stages("pow/tables/log2_stages.h", [](Header& header) {
  header.text(R"(
// The logarithm is hi + lo, with hi a multiple of 2^-17 in float and of 2^-42 in double. The
// reciprocals are so short that the product of one from each stage is exact.
template <Floating T>
struct PowStageEntry {
  T hi;
  T lo;
  T reciprocal;
};)");
  write_stages<float>(header);
  write_stages<double>(header);
});

}  // namespace
}  // namespace quib::tables
