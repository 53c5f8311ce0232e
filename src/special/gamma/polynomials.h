// Polynomials in forms that keep a scalar unit busier than one Horner chain does. Coefficients are
// listed with the leading one first.
#pragma once

#include <cstddef>

#include "frame/polynomial.h"

namespace quib::gamma {

// t^2 * p(t), in two chains.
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

// q(t), given t^2.
template <class T>
T quadratic_at(const Quadratic<T>& q, T t, T square) {
  return (q.linear * t + square) + q.constant;
}

// product * factors[0](t) * factors[1](t) * ..., from left to right.
template <class T, std::size_t N>
T times_quadratics(std::type_identity_t<T> product, T t, const Quadratic<T> (&factors)[N]) {
  const T square = t * t;
  unrolled<N>([&](int i) { product *= quadratic_at(factors[i], t, square); });
  return product;
}

// factors[0](t) * factors[1](t) * ..., from left to right: the same without a first factor of 1.
template <class T, std::size_t N>
T product_of_quadratics(T t, const Quadratic<T> (&factors)[N]) {
  const T square = t * t;
  T product = quadratic_at(factors[0], t, square);
  unrolled<N - 1>([&](int i) { product *= quadratic_at(factors[i + 1], t, square); });
  return product;
}

}  // namespace quib::gamma
