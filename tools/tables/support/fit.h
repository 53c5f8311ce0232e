// Polynomial approximation.
#pragma once

#include <complex>
#include <functional>
#include <vector>

#include "support/real.h"

namespace quib::tables {

using Complex = std::complex<Real>;
using Function = std::function<Real(const Real&)>;

// Element k is the coefficient of t^k.
using Polynomial = std::vector<Real>;

// f as a function of the distance from an origin.
Function about(const Real& origin, const Function& f);

// These lowest terms, followed by those of `rest`. Inserting them at the front of a vector would
// assign to moved-from Reals, which can crash.
Polynomial with_low_terms(Polynomial low, const Polynomial& rest);

// p(t), in Horner's order and the precision of t.
Real evaluate(const Polynomial& p, const Real& t);

// So many points of [low, high], in ascending order, as dense towards the ends as the extremes of a
// polynomial's error are.
std::vector<Real> chebyshev_nodes(const Real& low, const Real& high, int count);

// The interpolant of f at the degree + 1 Chebyshev nodes of [low, high].
Polynomial chebyshev(const Function& f, const Real& low, const Real& high, int degree);

// The polynomial with the least maximum of |(p - f) * weight| on [low, high], by Remez's exchange.
// The weight is 1 if none is given; 1 / f makes the error relative.
Polynomial remez(const Function& f, const Real& low, const Real& high, int degree,
                 const Function& weight = nullptr);

// The same on given points, with the function's values and the weights given there.
Polynomial remez(const std::vector<Real>& points, const std::vector<Real>& values,
                 const std::vector<Real>& weights, int degree);

// All roots of a monic polynomial.
std::vector<Complex> roots_of(const Polynomial& p);

// The coefficients, each rounded to T, in the order that `horner` takes: the leading one first.
template <class T>
std::vector<T> leading_first(const Polynomial& p) {
  std::vector<T> coefficients;
  for (auto c = p.rbegin(); c != p.rend(); ++c) {
    coefficients.push_back(nearest<T>(*c));
  }
  return coefficients;
}

}  // namespace quib::tables
