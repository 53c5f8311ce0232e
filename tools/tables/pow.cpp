// The tables of pow, powr, pown and rootn.
#include <cmath>

#include "support/header.h"
#include "support/real.h"

namespace quib::tables {
namespace {

// log2(e), cut so short that its products with the reciprocals are exact.
constexpr float short_log2e_float = 0x1.71p0F;
// The last hex digit, 4, ends in two zero bits, which leaves 23 significant bits; the float
// constant has 9. A longer constant would spoil the exactness of the products.
constexpr double short_log2e_double = 0x1.715474p0;

// 1 + j / 2^bits
Real node(int j, int bits) { return 1 + ldexp(Real(j), -bits); }

Real root_of_two(int j, int bits) { return exp2(ldexp(Real(j), -bits)); }

// Callers pass an hi already short enough for T, so converting it loses nothing. The difference is
// taken in Real first, and lo is what gets rounded. The order in the braces must match the fields
// of the emitted structs.
template <Floating T>
Entry log_entry(const Real& log, const Real& hi, const Real& reciprocal) {
  return {nearest<T>(hi), nearest<T>(log - hi), nearest<T>(reciprocal)};
}

// ---- The general grade

const Generator float_power("pow/tables/float_power.h", [](Header& header) {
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
        // For j = 1, 256 * 64/65 = 252.06, so R = 252/256. The logarithm below is that of 256/252,
        // not of 65/64, so rounding R costs no accuracy.
        const Real reciprocal = round_to_multiple(1 / node(j, 6), -8);
        const Real ln = log(1 / reciprocal);
        return log_entry<float>(ln, round_to_multiple(ln, -14, MPFR_RNDZ), reciprocal);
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
        const Real reciprocal = round_to_bits(short_log2e_double / node(j, 10), 23);
        // Both ends come out as exactly 0: j = 0 has R = L, and j = 1024 has R = L/2 with 1 - 1. A
        // number just below a power of two thus gets a small logarithm without cancellation, but
        // its exponent must be counted one higher. At j = 512 the value drops to about 0.585 - 1 =
        // -0.415.
        const Real log = log2(short_log2e_double / reciprocal) - (j >= 512 ? 1 : 0);
        return log_entry<double>(log, round_to_bits(log, 21, MPFR_RNDZ), reciprocal);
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
               "PowExp2Entry<float> pow_exp2_float_table", 128, [](int j) -> Entry {
                 const Real power = root_of_two(j, 7);
                 // Powers in [1, 2) on this grid have at most 23 significant bits, one fewer than
                 // a float holds, so hi converts exactly.
                 const Real hi = round_to_multiple(power, -22);
                 return {nearest<float>(hi), nearest<float>(power - hi)};
               });
  header.table("2^(j/128) = hi + lo, with lo rounded toward zero.",
               "PowExp2Entry<double> pow_exp2_double_table", 128, [](int j) -> Entry {
                 const Real power = root_of_two(j, 7);
                 const auto hi = nearest<double>(power);
                 return {hi, (power - hi).toDouble(MPFR_RNDZ)};
               });
});

// ---- The native double grade, and float rootn

const Generator coarse_power("pow/tables/coarse_power.h", [](Header& header) {
  header.table(
      "Entry j is 2^(j/2048) * (1 - 7.16e-9). The factor centres the error of interpolating "
      "linearly between entries.",
      "double coarse_exp2_table", 2048, [](int j) {
        // The chord of a convex function lies above it. Its relative error runs from 0 at the
        // entries to about (ln 2 / 2048)^2 / 8 = 1.43e-8 midway, so taking off half of that leaves
        // about 7.16e-9 on either side.
        constexpr double centring = 0x1.ffffffc27dd9ep-1;
        // The power is rounded to double before the multiplication, which rounds again. Doing both
        // in Real could change last bits.
        const double entry = nearest<double>(root_of_two(j, 11)) * centring;
        return j == 1242 ? std::nextafter(entry, 2) : entry;  // results depend on this last bit
      });
});

// ---- The callouts

// The index of a later stage is a rounded field of a number near 1. Entries 0 to last_above serve
// the numbers from 1 up. The others serve those below 1, where the field's steps are half as large.
struct NodesAroundOne {
  // With {2, 8, 5}, entries 0 to 2 stand for 1, 33/32 and 34/32, and entries 3 to 8 for 59/64 up
  // to 64/64. The number 1 therefore has two entries, the first and the last.
  int last_above;
  int last;
  int bits;

  Real operator()(int j) const {
    return j <= last_above ? node(j, bits) : node(j - last, bits + 1);
  }
};

template <Floating T>
void write_stages(Header& header) {
  const std::string type = by_precision<T>("float", "double");
  const auto declaration = [&](const std::string& stage) {
    return "PowStageEntry<" + type + "> pow_" + type + "_" + stage + "_stage";
  };
  const auto entry = [](const Real& log, const Real& reciprocal) {
    // The hi parts of all three stages lie on one grid and are below 1 in size, so their sum is
    // exact in T.
    return log_entry<T>(log, round_to_multiple(log, by_precision<T>(-17, -42), MPFR_RNDZ),
                        reciprocal);
  };

  const int first_bits = by_precision<T>(3, 5);
  const int first_last = 1 << first_bits;
  header.table("Reciprocals R of [1, 2], with -log2 R. In the upper half that is less by 1.",
               declaration("first"), first_last + 1, [&](int j) {
                 // In float, j = 4 stands for 1.5: 128/1.5 = 85.33, so R = 85/128. Its logarithm,
                 // 0.591, is stored less 1, as -0.409.
                 const Real r =
                     round_to_multiple(1 / node(j, first_bits), by_precision<T>(-7, -15));
                 return entry(log2(1 / r) - (2 * j >= first_last ? 1 : 0), r);
               });

  const auto second = by_precision<T>(NodesAroundOne{2, 8, 5}, NodesAroundOne{14, 32, 9});
  header.table("Reciprocals R of the numbers from 1 up, then of those up to 1, with -log2 R.",
               declaration("second"), second.last + 1, [&](int j) {
                 const Real exact = 1 / second(j);
                 // A fixed number of bits makes the double grid twice as coarse for R from 1 up
                 // (2^-14) as for R below 1 (2^-15). The float grid is 2^-6 on both sides.
                 const Real r = std::same_as<T, float> ? round_to_multiple(exact, -6)
                                                       : round_to_bits(exact, 15);
                 return entry(log2(1 / r), r);
               });

  const auto third = by_precision<T>(NodesAroundOne{4, 16, 8}, NodesAroundOne{60, 128, 15});
  const T short_log2e = by_precision<T>(short_log2e_float, short_log2e_double);
  header.table("Likewise and closer to 1, with R scaled by the short log2(e), L, and log2(L / R).",
               declaration("third"), third.last + 1, [&](int j) {
                 // L is itself a multiple of this step, so the first and last entries have R = L
                 // and logarithm 0. In float, L = 738/512, and j = 1 gives 738 * 256/257 = 735.13,
                 // so R = 735/512. If x R = L (1 + d), then x R - L is already close to log2(1 +
                 // d).
                 const Real r = round_to_multiple(short_log2e / third(j), by_precision<T>(-9, -22));
                 return entry(log2(short_log2e / r), r);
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
