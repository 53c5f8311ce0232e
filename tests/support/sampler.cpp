/*
 * Builds samplers as closures that own their parameters and draw from the generator passed to each
 * call. They nest: a sampler can supply the exponent, magnitude, count or centre of another.
 */
#include "support/sampler.h"

#include <cmath>
#include <utility>

namespace quib::test {

Sampler uniform(Wide low, Wide high) {
  // The 64 random bits are scaled to a fraction from 0 up to, but not including, 1.
  return [=](Random& random) { return low + (high - low) * (random() * 0x1p-64L); };
}

Sampler logarithmic(Wide low, Wide high) {
  // Each doubling is equally likely: between 1 and 16, half the draws lie below 4.
  return [exponent = uniform(std::log2(low), std::log2(high))](Random& random) {
    return std::exp2(exponent(random));
  };
}

Sampler integers(int64_t low, int64_t high) {
  return [=](Random& random) -> Wide { return std::uniform_int_distribution(low, high)(random); };
}

Sampler one_of(std::vector<Wide> values) {
  return [values = std::move(values)](Random& random) { return values[random() % values.size()]; };
}

Sampler either_sign(Sampler magnitude) {
  return [magnitude = std::move(magnitude)](Random& random) {
    // Drawn in its own statement, because the order in which a product's operands are evaluated is
    // unspecified and would change what a seed gives.
    const Wide sign = random() % 2 == 0 ? 1 : -1;
    return sign * magnitude(random);
  };
}

Sampler multiples(Wide unit, Sampler count) {
  return
      [unit, count = std::move(count)](Random& random) { return unit * std::round(count(random)); };
}

Sampler near(Sampler centre) {
  return [centre = std::move(centre),
          offset = either_sign(logarithmic(0x1p-56, 0x1p-4))](Random& random) {
    const Wide factor = 1 + offset(random);
    return factor * centre(random);
  };
}

Sampler near(Wide centre) { return near(one_of({centre})); }

}  // namespace quib::test
