// The tables of the cube roots, and the seeds of all the roots' callouts.
#include "support/grids.h"
#include "support/split.h"

namespace quib::tables {
namespace {

Real rcbrt(const Real& x) { return 1 / cbrt(x); }

template <Floating T>
void write_cube_roots(Header& header) {
  const std::string type = type_name<T>();
  // Gives, for example, "HiLo<float> cbrt_pairs_float": the precision is part of the name, so both
  // sets fit in one header.
  const auto declare = [&](const std::string& entry, const std::string& name) {
    return entry + " " + name + "_" + type;
  };
  const auto roots = [&](const std::string& name, auto function) {
    // The 96 entries span three binades, [1, 8), because a cube root depends on the exponent
    // modulo 3.
    header.table(name + " c, truncated.", declare(type, name + "_roots"), 96,
                 [&](int i) { return split_truncated<T>(function(grid_midpoint(i, 32))).hi; });
  };
  // The split is the same as in `roots`, so the hi of a pair equals the entry of the plain table.
  const auto pairs = [&](const std::string& name, auto function) {
    header.table(name + " c, truncated, and the rest.",
                 declare("HiLo<" + type + ">", name + "_pairs"), 96,
                 [&](int i) { return split_truncated<T>(function(grid_midpoint(i, 32))); });
  };
  // A generic parameter cannot choose from an overloaded name, so the lambda settles which cbrt is
  // meant.
  const auto cube_root = [](const Real& x) { return cbrt(x); };

  header.table("-1 / c, in the first binade.", declare(type, "cube_reciprocals"), 32,
               [](int i) { return nearest<T>(-1 / grid_midpoint(i, 32)); });
  roots("cbrt", cube_root);
  // The double set has no table of cbrt pairs, just the truncated roots.
  if constexpr (std::same_as<T, float>) {
    pairs("cbrt", cube_root);
  }
  roots("rcbrt", rcbrt);
  pairs("rcbrt", rcbrt);
}

const Generator cube_roots("frame/roots/tables/cube_roots.h", [](Header& header) {
  header.include("frame/arithmetic.h");
  header.text(
      "// Entry 32 k + j of each table belongs to the midpoint c = 2^k * (1 + (2j + 1)/64).");
  write_cube_roots<float>(header);
  write_cube_roots<double>(header);
});

const Generator rsqrt_seeds("frame/roots/tables/rsqrt_seeds.h", [](Header& header) {
  // Two binades suffice for a square root; the extra entry, i = 64, is the end point 4, with the
  // value 1/2.
  header.table("Entry 32 k + j is 1 / sqrt(2^k * (1 + j/32)), as a multiple of 2^-13.",
               "double _drudInvSqrtHATab", 65,
               [](int i) { return rsqrt_seed(grid_point(i, 32), -13); });
});

const Generator rcbrt_seeds("frame/roots/tables/rcbrt_seeds.h", [](Header& header) {
  // Entry 32 belongs to 2: 256 * 0.7937 = 203.19, so it is 203/256. Entry 96 closes the range at
  // 8.
  header.table("Entry 32 k + j is 1 / cbrt(2^k * (1 + j/32)), rounded to 8 bits.",
               "double _drudInvCbrtHATab", 97,
               [](int i) { return nearest<double>(round_to_bits(rcbrt(grid_point(i, 32)), 8)); });
});

// The coefficient of d^n in (1 - d)^(-2/3).
Real cbrt_series(int n) { return n == 0 ? Real(1) : cbrt_series(n - 1) * (3 * n - 1) / (3 * n); }

const Generator cbrt_seeds("frame/roots/tables/cbrt_seeds.h", [](Header& header) {
  header.include("frame/arithmetic.h");
  // Truncation keeps a seed from exceeding the true value at its grid point: for j = 16,
  // 223.64/256 becomes 223/256.
  header.table(
      "Entry j is 1 / cbrt(1 + j/32), truncated to 8 bits.", "double _drudCbrtHATab", 32,
      [](int j) { return nearest<double>(round_to_bits(rcbrt(grid_point(j, 32)), 8, MPFR_RNDZ)); });
  // Highest power first, as Horner's scheme takes them. The last entry, n = 2, is 2/3 * 5/6 = 5/9;
  // the terms 1 and 2/3 d are left to the user of the table.
  header.table("The coefficients of d^12 down to d^2 in (1 - d)^(-2/3).", "double cbrt_series_tail",
               11, [](int i) { return nearest<double>(cbrt_series(12 - i)); });
  // With 26 bits in hi, its product with a factor of up to 27 bits is exact in double.
  header.table("cbrt 2^k, truncated to 26 bits, and the rest.",
               "HiLo<double> cbrt_of_powers_of_two", 3,
               [](int k) { return split_truncated<double>(cbrt(Real(1 << k)), 26); });
});

}  // namespace
}  // namespace quib::tables
