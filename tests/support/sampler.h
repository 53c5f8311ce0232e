// Distributions of arguments.
#pragma once

#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "support/lane.h"

namespace quib::test {

using Random = std::mt19937_64;

// Its values are rounded to the type of the argument.
using Sampler = std::function<Wide(Random&)>;

Sampler uniform(Wide low, Wide high);
Sampler logarithmic(Wide low, Wide high);  // uniform in the exponent; 0 < low < high
Sampler integers(int64_t low, int64_t high);
Sampler one_of(std::vector<Wide> values);
Sampler either_sign(Sampler magnitude);
Sampler multiples(Wide unit, Sampler count);  // the count is rounded to an integer

template <Floating T>
Sampler any_subnormal() {
  return logarithmic(std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::min());
}

template <Floating T>
Sampler any_size() {
  return logarithmic(std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::max());
}

// On both sides of the centres, at relative distances from 2^-56 to 2^-4. Many of them round to a
// centre itself, or to its neighbours.
Sampler near(Sampler centre);
Sampler near(Wide centre);

}  // namespace quib::test
