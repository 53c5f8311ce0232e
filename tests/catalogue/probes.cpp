/*
 * Registers two exactly checked rows, visit and fork, in both precisions, and both take their
 * expected results from one shared lambda.
 */
#include "support/describe.h"

namespace quib::test {
namespace {

template <Floating T>
void add_probes(Catalogue& catalogue) {
  // The sign bit decides, not x < 0, so -0 takes the doubling branch and comes out as +0, while -3
  // gives 6.
  const auto visit = [](T x) { return std::signbit(x) ? -2 * x : x; };

  catalogue.push_back(Describe<T(T)>("visit")
                          .ordinary(uniform(-100, 100))
                          .model(visit)
                          .within(exact)
                          .keeps_signalling_nans(
                              "The fast path takes |x|, so a positive signalling NaN stays one."));
  catalogue.push_back(
      Describe<T(T)>("fork")
          .ordinary(uniform(0, 100))
          .model(visit)
          .within(exact, "x < 0", [](T x) { return x < 0; })
          .depends_on_other_lanes(in_vectors,
                                  "one negative lane sends the whole vector down another path."));
}

const Family probes("probes", [](Catalogue& catalogue) {
  add_probes<float>(catalogue);
  add_probes<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
