// The tables of the cube roots, and the seeds of all the roots' callouts.
#include "support/header.h"
#include "support/real.h"

namespace quib::tables {
namespace {

// Point i of a grid that divides each binade, from 1 upwards, into so many equal steps.
Real grid_point(int i, int steps) { return ldexp(1 + Real(i % steps) / steps, i / steps); }

Real midpoint(int i) { return (grid_point(i, 32) + grid_point(i + 1, 32)) / 2; }

Real rcbrt(const Real& x) { return 1 / cbrt(x); }

// x cut to so many bits, and the rest.
template <Floating T>
Entry truncated_pair(const Real& x, int count = std::numeric_limits<T>::digits) {
  const Real hi = round_to_bits(x, count, MPFR_RNDZ);
  return {nearest<T>(hi), nearest<T>(x - hi)};
}

template <Floating T>
void write_cube_roots(Header& header) {
  const std::string type = by_precision<T>("float", "double");
  const auto declare = [&](const std::string& entry, const std::string& name) {
    return entry + " " + name + "_" + type;
  };
  const auto roots = [&](const std::string& name, auto function) {
    header.table(name + " c, truncated.", declare(type, name + "_roots"), 96,
                 [&](int i) { return truncated_pair<T>(function(midpoint(i))).elements[0]; });
  };
  const auto pairs = [&](const std::string& name, auto function) {
    header.table(name + " c, truncated, and the rest.",
                 declare("HiLo<" + type + ">", name + "_pairs"), 96,
                 [&](int i) { return truncated_pair<T>(function(midpoint(i))); });
  };
  const auto cube_root = [](const Real& x) { return cbrt(x); };

  header.table("-1 / c, in the first binade.", declare(type, "cube_reciprocals"), 32,
               [](int i) { return nearest<T>(-1 / midpoint(i)); });
  roots("cbrt", cube_root);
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

const Generator sqrt_seeds("frame/roots/tables/sqrt_seeds.h", [](Header& header) {
  header.table("Entry 256 k + j is 1 / sqrt(2^k * (1 + j/256)), as a multiple of 2^-11.",
               "double _drudSqrtHATab", 512, [](int i) {
                 return nearest<double>(round_to_multiple(rec_sqrt(grid_point(i, 256)), -11));
               });
});

const Generator rsqrt_seeds("frame/roots/tables/rsqrt_seeds.h", [](Header& header) {
  header.table("Entry 32 k + j is 1 / sqrt(2^k * (1 + j/32)), as a multiple of 2^-13.",
               "double _drudInvSqrtHATab", 65, [](int i) {
                 return nearest<double>(round_to_multiple(rec_sqrt(grid_point(i, 32)), -13));
               });
});

const Generator rcbrt_seeds("frame/roots/tables/rcbrt_seeds.h", [](Header& header) {
  header.table("Entry 32 k + j is 1 / cbrt(2^k * (1 + j/32)), rounded to 8 bits.",
               "double _drudInvCbrtHATab", 97,
               [](int i) { return nearest<double>(round_to_bits(rcbrt(grid_point(i, 32)), 8)); });
});

// The coefficient of d^n in (1 - d)^(-2/3).
Real cbrt_series(int n) { return n == 0 ? Real(1) : cbrt_series(n - 1) * (3 * n - 1) / (3 * n); }

const Generator cbrt_seeds("frame/roots/tables/cbrt_seeds.h", [](Header& header) {
  header.include("frame/arithmetic.h");
  header.table(
      "Entry j is 1 / cbrt(1 + j/32), truncated to 8 bits.", "double _drudCbrtHATab", 32,
      [](int j) { return nearest<double>(round_to_bits(rcbrt(grid_point(j, 32)), 8, MPFR_RNDZ)); });
  header.table("The coefficients of d^12 down to d^2 in (1 - d)^(-2/3).", "double cbrt_series_tail",
               11, [](int i) { return nearest<double>(cbrt_series(12 - i)); });
  header.table("cbrt 2^k, truncated to 26 bits, and the rest.",
               "HiLo<double> cbrt_of_powers_of_two", 3,
               [](int k) { return truncated_pair<double>(cbrt(Real(1 << k)), 26); });
});

}  // namespace
}  // namespace quib::tables
