// Polynomials in forms that keep a scalar unit busier than one Horner chain does. Coefficients are
// listed with the leading one first.
#pragma once

#include <cstddef>

#include "frame/arithmetic.h"

namespace quib {

// ---- Two chains: p(t) = even(t^2) + t * odd(t^2)

// Horner's rule on c[First], c[First + 2], ...
template <int First, class V, class Coefficient, std::size_t N>
V horner_on_every_other(V x, const Coefficient (&c)[N]) {
  V sum = c[First];
  unrolled<(N - 1 - First) / 2>([&](int i) { sum = sum * x + c[First + 2 * (i + 1)]; });
  return sum;
}

template <class V, class Coefficient, std::size_t N>
V even_chain(V square, const Coefficient (&p)[N]) {
  return horner_on_every_other<(N + 1) % 2>(square, p);
}

template <class V, class Coefficient, std::size_t N>
V odd_chain(V square, const Coefficient (&p)[N]) {
  return horner_on_every_other<N % 2>(square, p);
}

// p(t).
template <class V>
V even_odd(V t, const auto& p) {
  const V square = t * t;
  return even_chain(square, p) + odd_chain(square, p) * t;
}

// t^2 * p(t).
template <class V>
V even_odd_times_square(V t, const auto& p) {
  const V square = t * t;
  return even_chain(square, p) * square + (odd_chain(square, p) * square) * t;
}

// ---- A product of quadratics

// t^2 + linear * t + constant.
template <class T>
struct Quadratic {
  T linear;
  T constant;
};

template <class T, int Factors>
struct FactoredPolynomial {
  T scale;
  Quadratic<T> factors[Factors];
};

// product * factors[0](t) * factors[1](t) * ..., from left to right.
template <class T, std::size_t N>
T times_quadratics(std::type_identity_t<T> product, T t, const Quadratic<T> (&factors)[N]) {
  const T square = t * t;
  unrolled<N>([&](int i) { product *= (factors[i].linear * t + square) + factors[i].constant; });
  return product;
}

}  // namespace quib
