// The logarithms that go with __libm_rcp_table_256, for the log-gamma callouts.
#include <map>

#include "support/grids.h"
#include "support/split.h"

namespace quib::tables {
namespace {

Split<double> split_logarithm(int j, int leading_bits) {
  // The frame table stores this same midpoint_reciprocal(j), so the logarithm belongs to the
  // rounded reciprocal that a callout multiplies by. Entry 0 is 2044/2048, whose -ln is about
  // 0.001955.
  return split_truncated<double>(-log(midpoint_reciprocal(j)), leading_bits);
}

// These entries of the 40-bit table divide the same sum differently.
const std::map<int, Entry> given_splits = {
    {0, {0x1.0040155d5a000p-9, -0x1.76218f98e1114p-49}},
    {1, {0x1.8121214588000p-8, -0x1.4abf1f5a30364p-48}},
    {2, {0x1.41929f9684000p-7, -0x1.a20e2a8bfb25ep-48}},
    {127, {0x1.9df270c190000p-2, 0x1.4a786963f4336p-42}},
    {128, {0x1.a0325ed150000p-2, -0x1.2dc20b0d5e095p-45}},
    {254, {0x1.6164bfa7cc000p-1, 0x1.ad6c427c383a0p-47}},
    {255, {0x1.62643fecfc000p-1, -0x1.45e873ae25ed1p-40}},
};

const Generator logarithms("special/gamma/tables/logarithms.h", [](Header& header) {
  header.include("frame/arithmetic.h");
  header.text(R"(
struct LoHi {
  double lo;
  double hi;
};
)");
  header.table("Entry j is -ln(__libm_rcp_table_256[j]), with 21 bits in hi.",
               "LoHi __libm_log_table_256", 256, [](int j) -> Entry {
                 const auto [hi, lo] = split_logarithm(j, 21);
                 // LoHi stores lo first, the reverse of the split. The next table has hi first.
                 return {lo, hi};
               });
  // Truncating a positive logarithm leaves lo at zero or above. Given entries such as 0, where lo
  // is about -2.6e-15, have a hi above the logarithm, so truncation cannot produce them.
  header.table("The same, with 40 bits in hi.", "HiLo<double> __libm_logl_table_256", 256,
               given_or(given_splits, [](int j) { return split_logarithm(j, 40); }));
});

}  // namespace
}  // namespace quib::tables
