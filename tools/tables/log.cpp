// The tables of the logarithms and the inverse hyperbolic functions.
#include "support/fit.h"
#include "support/grids.h"
#include "support/split.h"

namespace quib::tables {
namespace {

// mpfr's logarithms also take a rounding mode, and its default is lost when the function itself is
// passed along. These wrappers can be passed where a Function of one argument is wanted.
Real ln(const Real& x) { return log(x); }
Real log_10(const Real& x) { return log10(x); }
Real log_2(const Real& x) { return log2(x); }

// ---- For the reduction by an integer reciprocal

// -ln(R / 2 first) - bias ln 2 for R = first + k, with ln 2 in the two parts that log1p uses. The
// first entry is whole multiples of these too, so that it cancels exactly just below 1.
template <Floating T>
Entry biased_logarithm(int k, int first, int grid, const Real& ln2_hi, const Real& ln2_lo) {
  // For k = 0, -ln(1/2) - bias ln 2 is -(bias - 1) ln 2, so the logarithm is taken as zero and one
  // ln 2 fewer is subtracted: 126 for a float, 1022 for a double. That is also the biased exponent
  // of the numbers just below 1.
  const int twos = k == 0 ? Format<T>::bias - 1 : Format<T>::bias;
  const Real rest = k == 0 ? Real(0) : -ln(Real(first + k) / (2 * first));
  const Real head = round_to_multiple(rest, grid);
  // hi has to come out exact. For a float, head is a multiple of 2^-14 and ln2_hi one of 2^-15,
  // and the result is below 128 in size, so 22 bits are enough. What head leaves out goes to lo.
  return {nearest<T>(head - twos * ln2_hi), nearest<T>((rest - head) - twos * ln2_lo)};
}

const Generator biased("log/tables/biased_logarithms.h", [](Header& header) {
  header.text(R"(
template <Floating T>
struct BiasedLogarithm {
  T hi;
  T lo;
};)");
  header.table("Entry R - 128 is -ln(R / 256) - 127 ln 2, with hi a multiple of 2^-15.",
               "BiasedLogarithm<float> biased_float_logarithms", 129, [](int k) {
                 return biased_logarithm<float>(k, 128, -14, 0x1.62e4p-1F, 0x1.7f7cp-20F);
               });
  header.table("Entry R - 512 is -ln(R / 1024) - 1023 ln 2, with hi a multiple of 2^-40.",
               "BiasedLogarithm<double> biased_double_logarithms", 513, [](int k) {
                 return biased_logarithm<double>(k, 512, -40, 0x1.62e42fefap-1, 0x1.cf79abc9ep-40);
               });
});

// ---- For the callouts

// Row k holds a, which is 1 / (1 + k/64) as a multiple of 2^grid, times a factor; then -log(a) in
// two parts. The last row is log(2), and is split more finely.
template <Floating T>
auto callout_rows(const Function& logarithm, int grid, double factor = 1) {
  // The closure outlives this call, so it captures by copy; references to the parameters would
  // dangle.
  return [=](int k) -> Entry {
    const Real a = round_to_multiple(1 / grid_point(k, 64), grid);
    // As a is at most 1, abs gives -log(a), and at a = 1 it gives +0 where a negation would give
    // -0. Row 64 has a = 1/2.
    const auto [hi, lo] = split_at<T>(
        abs(logarithm(a)), k < 64 ? by_precision<T>(-14, -37) : by_precision<T>(-18, -42));
    // factor * a can lie halfway between two values of T: K = 369.330078125 has 18 bits and a up
    // to 11, so the product can need 29, and a float holds 24. The tiny excess sends a tie away
    // from zero and is too small to change another rounding.
    const Real ties_away = 1 + ldexp(Real(1), -100);
    return {nearest<T>(factor * a * ties_away), hi, lo};
  };
}

const Generator callouts("log/tables/callout_logarithms.h", [](Header& header) {
  header.text(R"(
// Row k serves the significands nearest to 1 + k/64, whose reciprocal is about a.
template <Floating T>
struct LogarithmRow {
  T factor;  // a, times the table's K if it has one
  T hi;      // hi + lo = -log(a)
  T lo;
};)");
  header.table("Base e. Each a is a multiple of 2^-7.", "LogarithmRow<float> _drudLnHATab", 65,
               callout_rows<float>(ln, -7));
  header.table("Base e. Each a is a multiple of 2^-11.", "LogarithmRow<double> _kezdLnHATab", 65,
               callout_rows<double>(ln, -11));

  const auto scaled = [&](const std::string& scope, const std::string& type,
                          const std::string& comment, const auto& rows) {
    // The three scaled tables share one name, so each needs a namespace of its own.
    header.text("namespace " + scope + " {");
    header.table(comment, "LogarithmRow<" + type + "> _drudLgHATab", 65, rows);
    header.text("}  // namespace " + scope);
  };
  scaled("float_log10", "float", "K = 111.1796875, and each a is a multiple of 2^-7.",
         callout_rows<float>(log_10, -7, 111.1796875));
  scaled("float_log2", "float", "K = 369.330078125, and each a is a multiple of 2^-11.",
         callout_rows<float>(log_2, -11, 369.330078125));
  scaled("double_log10", "double", "K = 0.43359375, and each a is a multiple of 2^-7.",
         callout_rows<double>(log_10, -7, 0.43359375));
});

const Generator log2_callout("log/tables/log2_callout.h", [](Header& header) {
  header.text(R"(
struct SplitLog2 {
  double lo;
  double hi;  // 21 significant bits
};)");
  header.table("Entry j is -log2 of entry j of __libm_rcp_table_256.",
               "SplitLog2 __libm_log2_table_256", 256, [](int j) -> Entry {
                 const auto [hi, lo] = split_truncated<double>(-log_2(midpoint_reciprocal(j)), 21);
                 return {lo, hi};
               });
});

// ---- For the kernels of the SSE4.1 tier

const Generator log2_sse41("log/tables/log2_sse41.h", [](Header& header) {
  header.text(R"(
namespace log2_sse41 {

struct Node {
  double hi;  // a multiple of 2^-39
  double lo;  // hi + lo = log2(c)
  double reciprocal;
};)");
  header.table("Entry j belongs to c = 1 + j/128.", "Node Table", 129, [](int j) -> Entry {
    const Real c = grid_point(j, 128);
    // hi is at most 1 and a multiple of 2^-39, so it has at most 40 bits, and the integer exponent
    // of a double can be added to it without rounding. The last row, c = 2, has hi = 1 and lo = 0.
    const auto [hi, lo] = split_at<double>(log_2(c), -39);
    return {hi, lo, nearest<double>(1 / c)};
  });
  header.text("}  // namespace log2_sse41");
});

Polynomial taylor_cubic_of_ln(const Real& centre) {
  // The cubic in x - centre, multiplied out in powers of x: the constant collects ln c - 1 - 1/2 -
  // 1/3, and the linear term is three times 1/c. With c = 1, x = 1 gives -11/6 + 3 - 3/2 + 1/3 =
  // 0, before the coefficients are rounded.
  return {ln(centre) - Real(11) / 6, 3 / centre, -3 / (2 * sqr(centre)), 1 / (3 * pow(centre, 3))};
}

const Generator cubics("log/tables/logarithm_cubics.h", [](Header& header) {
  header.text(R"(
struct LogarithmCubic {
  double c3;
  double c1;
  double c2;
  double c0;
};)");
  header.table(
      "Row j gives ln m on [1 + j/256, 1 + (j + 1)/256). The first and the last are Taylor's "
      "cubics at 1 and 2, and the others are Chebyshev interpolants.",
      "LogarithmCubic __quib_sp_inv_hyp_T", 256, [](int j) -> Entry {
        const Real low = grid_point(j, 256);
        const Real high = grid_point(j + 1, 256);
        // Near 1 the logarithm goes to zero, so even a small absolute error would be large beside
        // it. The error of a Taylor cubic vanishes at its centre, while an interpolant on
        // Chebyshev nodes is generally off at the ends of its interval.
        const Polynomial p = j == 0     ? taylor_cubic_of_ln(low)
                             : j == 255 ? taylor_cubic_of_ln(high)
                                        : chebyshev(ln, low, high, 3);
        // The order is that of the members of LogarithmCubic, c3, c1, c2, c0, and not that of the
        // powers.
        return {nearest<double>(p[3]), nearest<double>(p[1]), nearest<double>(p[2]),
                nearest<double>(p[0])};
      });
});

}  // namespace
}  // namespace quib::tables
