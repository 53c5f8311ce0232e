// Polynomial approximation.
#pragma once

#include <functional>
#include <vector>

#include "support/real.h"

namespace quib::tables {

using Function = std::function<Real(const Real&)>;

// Element k is the coefficient of t^k.
using Polynomial = std::vector<Real>;

Real evaluate(const Polynomial& p, const Real& t);

// The interpolant of f at the degree + 1 Chebyshev nodes of [low, high].
Polynomial chebyshev(const Function& f, const Real& low, const Real& high, int degree);

// The polynomial with the least maximum of |(p - f) * weight| on [low, high], by Remez's exchange.
// The weight is 1 if none is given; 1 / f makes the error relative.
Polynomial remez(const Function& f, const Real& low, const Real& high, int degree,
                 const Function& weight = nullptr);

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
