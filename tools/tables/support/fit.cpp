#include "support/fit.h"

#include <stdexcept>
#include <utility>

namespace quib::tables {
namespace {

// Each equation has its coefficients, then its right-hand side.
std::vector<Real> solve(std::vector<std::vector<Real>> equations) {
  const std::size_t n = equations.size();
  for (std::size_t column = 0; column < n; ++column) {
    for (std::size_t row = column + 1; row < n; ++row) {
      if (abs(equations[row][column]) > abs(equations[column][column])) {
        std::swap(equations[row], equations[column]);
      }
    }
    for (std::size_t row = 0; row < n; ++row) {
      const Real factor = equations[row][column] / equations[column][column];
      for (std::size_t k = column; row != column && k <= n; ++k) {
        equations[row][k] -= factor * equations[column][k];
      }
    }
  }
  std::vector<Real> solution;
  for (std::size_t row = 0; row < n; ++row) {
    solution.push_back(equations[row][n] / equations[row][row]);
  }
  return solution;
}

std::vector<Real> powers(const Real& t, int degree) {
  std::vector<Real> row = {1};
  for (int k = 0; k < degree; ++k) {
    row.push_back(row.back() * t);
  }
  return row;
}

template <class Number>
Number sum_at(const Polynomial& p, const Number& t) {
  Number sum = Real(0);
  for (auto c = p.rbegin(); c != p.rend(); ++c) {
    sum = sum * t + *c;
  }
  return sum;
}

// Where the error peaks between changes of sign: the `count` neighbouring peaks that are largest.
std::vector<std::size_t> alternating_peaks(const std::vector<Real>& error, std::size_t count) {
  std::vector<std::size_t> peaks;
  for (std::size_t i = 0; i < error.size(); ++i) {
    if (peaks.empty() || (error[i] < 0) != (error[peaks.back()] < 0)) {
      peaks.push_back(i);
    } else if (abs(error[i]) > abs(error[peaks.back()])) {
      peaks.back() = i;
    }
  }
  while (peaks.size() > count) {
    const bool first_is_smaller = abs(error[peaks.front()]) < abs(error[peaks.back()]);
    peaks.erase(first_is_smaller ? peaks.begin() : peaks.end() - 1);
  }
  return peaks;
}

}  // namespace

Real evaluate(const Polynomial& p, const Real& t) { return sum_at(p, t); }

// The middle one of an odd number is exactly the centre.
std::vector<Real> chebyshev_nodes(const Real& low, const Real& high, int count) {
  std::vector<Real> nodes(count);
  for (int i = 0; i < count; ++i) {
    nodes[i] = (low + high) / 2 + (high - low) / 2 * sin(pi() * (2 * i + 1 - count) / (2 * count));
  }
  return nodes;
}

Function about(const Real& origin, const Function& f) {
  return [=](const Real& t) { return f(origin + t); };
}

Polynomial with_low_terms(Polynomial low, const Polynomial& rest) {
  for (const Real& coefficient : rest) {
    low.push_back(coefficient);
  }
  return low;
}

Polynomial chebyshev(const Function& f, const Real& low, const Real& high, int degree) {
  std::vector<std::vector<Real>> equations;
  for (const Real& node : chebyshev_nodes(low, high, degree + 1)) {
    equations.push_back(powers(node, degree));
    equations.back().push_back(f(node));
  }
  return solve(equations);
}

// The exchange runs on a fine grid that is denser towards the ends, as the error's peaks are.
Polynomial remez(const Function& f, const Real& low, const Real& high, int degree,
                 const Function& weight) {
  constexpr int points_per_peak = 64;
  const std::vector<Real> grid = chebyshev_nodes(low, high, points_per_peak * (degree + 1));
  std::vector<Real> values;
  std::vector<Real> weights;
  for (const Real& t : grid) {
    values.push_back(f(t));
    weights.push_back(weight ? abs(weight(t)) : Real(1));
  }
  return remez(grid, values, weights, degree);
}

// Where the error is nearly level, its peaks can step from one point to the next and back, and the
// reference that follows may alternate badly. So the best polynomial yet is kept.
Polynomial remez(const std::vector<Real>& points, const std::vector<Real>& values,
                 const std::vector<Real>& weights, int degree) {
  constexpr int most_exchanges = 30;
  const std::size_t points_per_peak = points.size() / (degree + 1);
  std::vector<std::size_t> reference(degree + 2);
  for (std::size_t i = 0; i < reference.size(); ++i) {
    reference[i] = std::min(i * points_per_peak, points.size() - 1);
  }

  Polynomial best;
  Real least_error;
  for (int exchange = 0; exchange < most_exchanges; ++exchange) {
    // The error has one size, and alternating signs, at the reference points.
    std::vector<std::vector<Real>> equations;
    for (const std::size_t i : reference) {
      const int sign = equations.size() % 2 == 0 ? 1 : -1;
      equations.push_back(powers(points[i], degree));
      equations.back().push_back(sign / weights[i]);
      equations.back().push_back(values[i]);
    }
    Polynomial p = solve(equations);
    p.pop_back();

    std::vector<Real> error(points.size());
    Real largest = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      error[i] = (sum_at(p, points[i]) - values[i]) * weights[i];
      largest = max(largest, abs(error[i]));
    }
    if (best.empty() || largest < least_error) {
      best = p;
      least_error = largest;
    }
    const std::vector<std::size_t> peaks = alternating_peaks(error, reference.size());
    if (peaks.size() < reference.size() || peaks == reference) {
      break;
    }
    reference = peaks;
  }
  return best;
}

// All at once, by the iteration of Durand and Kerner.
std::vector<Complex> roots_of(const Polynomial& p) {
  std::vector<Complex> roots = {Complex(1)};
  while (roots.size() + 1 < p.size()) {
    roots.push_back(roots.back() * Complex(0.4, 0.9));
  }
  for (int round = 0; round < 1000; ++round) {
    Real movement = 0;
    for (Complex& root : roots) {
      Complex step = sum_at(p, root);
      for (const Complex& other : roots) {
        if (&other != &root) {
          step /= root - other;
        }
      }
      root -= step;
      movement += abs(step.real()) + abs(step.imag());
    }
    if (movement < 0x1p-160) {
      return roots;
    }
  }
  throw std::runtime_error("the roots do not converge");
}

}  // namespace quib::tables
