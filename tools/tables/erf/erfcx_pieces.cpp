// The piecewise polynomials of erfc's fast path.
#include <atomic>
#include <cstdio>
#include <map>
#include <thread>
#include <vector>

#include "erfcx.h"
#include "special/erf/pieces.h"
#include "support/fit.h"
#include "support/header.h"

namespace quib::tables {
namespace {

using quib::erf::erfcx_end;
using quib::erf::erfcx_intervals;

constexpr int degree = 12;

// The coefficients of a row, d0 first.
using Terms = std::vector<double>;

// These rows are given, leading coefficient first. The others are fitted.
const std::map<int, Terms> given_pieces = {
    {0,
     {0x1.8a93b0d7f7809p-11, -0x1.91ad6c04892c9p-9, 0x1.0bc0b949aa5cfp-7, -0x1.385159ffebdbfp-6,
      0x1.554565e86c323p-5, -0x1.6022ec96f85c5p-4, 0x1.55554a9c1f2f3p-3, -0x1.341f6b71c0ef5p-2,
      0x1.fffffffd1e5edp-2, -0x1.812746b02f8bfp-1, 0x1.ffffffffffe88p-1, -0x1.20dd750429b6cp+0,
      0x1p+0}},
    {1,
     {0x1.72a1d51bc2f81p-12, -0x1.182be73f6869dp-10, 0x1.658e54554f04dp-9, -0x1.b1807a32fa8ep-8,
      0x1.f54cdb1d0f4f4p-7, -0x1.132db7acb637bp-5, 0x1.1d0c27d6e67a8p-4, -0x1.146985bd8e066p-3,
      0x1.f0ac9d31f335p-3, -0x1.97997ad330408p-2, 0x1.2b497df35fa2ep-1, -0x1.7c857b9b3c191p-1,
      0x1.8a6adcda2ea92p-1}},
    {13,
     {0x1.44a028942f41ap-23, -0x1.17a9fb86b81afp-20, 0x1.2a41d23e6fa6cp-18, -0x1.0fc60750c0ee3p-16,
      0x1.d333a4cd01fe3p-15, -0x1.837db766f0b8ep-13, 0x1.369fca567ae8p-11, -0x1.e028e5f0278cap-10,
      0x1.64907208f8d2fp-8, -0x1.fa9d3ac90f32p-7, 0x1.5672b9ea1377fp-5, -0x1.b57034efd3f6bp-4,
      0x1.058671b52c776p-2}},
    {27,
     {0x1.ffdf47f4509f1p-63, -0x1.91e4109a9dae6p-57, 0x1.7b258907e52b2p-52, -0x1.2ea672c65e1abp-47,
      0x1.ce16434e56f1ap-43, -0x1.5da1f243a629dp-38, 0x1.080e2ce7fc781p-33, -0x1.8e79b2e30efcfp-29,
      0x1.2c675fc828f5cp-24, -0x1.c48d27f640d0dp-20, 0x1.54964558f5897p-15, -0x1.001a68f1b5442p-10,
      0x1.80d1e88d3c62p-6}}};

// erfcx at 160 bits. That is plenty here, and far quicker than MPFR's erfc of a large argument at
// the default precision.
Real erfcx_at_160_bits(const Real& x) {
  Real y = x;
  y.setPrecision(160);
  Real value = erfcx(y);
  return value.setPrecision(default_precision);
}

// erfcx on the doubles t = i * length / 4096 of a row's interval, all of them exact.
class Interval {
 public:
  static constexpr int steps = 4096;

  explicit Interval(int row)
      : origin_(erfcx_intervals.start(row)),
        length_((row + 1 < erfcx_intervals.count() ? erfcx_intervals.start(row + 1) : erfcx_end) -
                origin_) {
    for (int i = 0; i < steps; ++i) {
      points_.push_back(length_ * i / steps);
      values_.push_back(erfcx_at_160_bits(Real(origin_) + points_.back()));
    }
  }

  double origin() const { return origin_; }
  double length() const { return length_; }

  // The largest relative error of the terms taken exactly, from `start` on, in units of 2^-53.
  double largest_error(const Terms& terms, double start = 0) const {
    const Polynomial p(terms.begin(), terms.end());
    Real largest = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
      if (points_[i] >= start) {
        largest = max(largest, abs(evaluate(p, points_[i]) / values_[i] - 1));
      }
    }
    return nearest<double>(ldexp(largest, 53));
  }

  // What rounding erfcx(x_k) to d0 leaves, in the same units.
  double error_of_d0(const Terms& terms) const {
    return nearest<double>(ldexp(abs(terms[0] / values_[0] - 1), 53));
  }

 private:
  double origin_;
  double length_;
  std::vector<double> points_;
  std::vector<Real> values_;
};

// The rounding is part of the fit. d0 is erfcx(x_k) rounded; then, lowest degree first, all higher
// terms are fitted anew in relative error to what the rounded lower ones leave, and the lowest of
// them is rounded in turn. The fit is on [start, length).
Terms fit_rounded(const Interval& interval, const Real& start) {
  const std::vector<Real> points = chebyshev_nodes(start, interval.length(), 64 * (degree + 1));
  std::vector<Real> values;
  values.reserve(points.size());
  for (const Real& t : points) {
    values.push_back(erfcx_at_160_bits(interval.origin() + t));
  }
  Terms terms = {nearest<double>(erfcx_at_160_bits(Real(interval.origin())))};
  while (terms.size() <= degree) {
    const int lowest = static_cast<int>(terms.size());
    const Polynomial rounded(terms.begin(), terms.end());
    std::vector<Real> rest;
    std::vector<Real> weights;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Real power = pow(points[i], lowest);
      rest.push_back((values[i] - evaluate(rounded, points[i])) / power);
      weights.push_back(power / values[i]);
    }
    terms.push_back(nearest<double>(remez(points, rest, weights, degree - lowest)[0]));
  }
  return terms;
}

// The error of d0 at t = 0 is there to stay, and where it is the row's largest, making up for it
// right at the start only costs the rest of the interval. So the fit leaves out the first 64th, or
// the first 256th, unless taking in the whole interval does better: the least largest error wins,
// and of equals the first.
Terms fit(const Interval& interval) {
  Terms best;
  double least = 0;
  for (const int skipped : {64, 256, 0}) {
    const Terms terms = fit_rounded(interval, skipped ? Real(interval.length()) / skipped : 0);
    const double error = interval.largest_error(terms);
    if (best.empty() || error < least) {
      best = terms;
      least = error;
    }
  }
  return best;
}

// How close a row comes to erfcx, in units of 2^-53.
struct Figures {
  double whole;  // over its interval
  double after_first_64th;
  double at_start;  // d0's own rounding
};

struct FittedRow {
  Terms terms;
  Figures figures;
};

// Fits the rows on a few threads.
std::vector<FittedRow> all_rows() {
  const int count = erfcx_intervals.count();
  std::vector<FittedRow> rows(count);
  std::atomic<int> next = 0;
  const auto work = [&] {
    Real::set_default_prec(default_precision);
    for (int row; (row = next++) < count;) {
      const Interval interval(row);
      Terms& terms = rows[row].terms;
      if (given_pieces.contains(row)) {
        terms.assign(given_pieces.at(row).rbegin(), given_pieces.at(row).rend());
      } else {
        terms = fit(interval);
      }
      rows[row].figures = {interval.largest_error(terms),
                           interval.largest_error(terms, interval.length() / 64),
                           interval.error_of_d0(terms)};
    }
  };
  std::vector<std::jthread> threads(4);
  for (std::jthread& thread : threads) {
    thread = std::jthread(work);
  }
  threads.clear();
  return rows;
}

// How close the row comes to erfcx.
std::string describe(int row, const Figures& figures) {
  char text[128];
  std::snprintf(
      text, sizeof text,
      "erfcx row %2d%s: %.3f x 2^-53 of erfcx, %.3f from the first 64th on, %.3f at t = 0", row,
      given_pieces.contains(row) ? " (given)" : "", figures.whole, figures.after_first_64th,
      figures.at_start);
  return text;
}

const Generator erfcx_pieces("special/erf/tables/erfcx_pieces.h", [](Header& header) {
  const std::vector<FittedRow> rows = all_rows();
  header.include("special/erf/pieces.h");
  header.table(
      "erfcx x = erfc x * e^(x^2) on erfcx_intervals, each piece about its start.",
      "PolynomialPiece<12> erfcx_pieces", erfcx_intervals.count(), [&](int row) {
        const Terms& terms = rows[row].terms;
        Entry entry{erfcx_intervals.start(row), std::vector<double>(terms.rbegin(), terms.rend())};
        entry.note = describe(row, rows[row].figures);
        return entry;
      });
});

}  // namespace
}  // namespace quib::tables
