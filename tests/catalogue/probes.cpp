#include "support/describe.h"

namespace quib::test {
namespace {

template <Floating T>
void add_probes(Catalogue& catalogue) {
  const Sampler any = uniform(-100, 100);
  const auto visit = [](T x) { return std::signbit(x) ? -2 * x : x; };
  const auto both = [](T x) { return std::pair(-x, std::fabs(x)); };
  using WithInt = std::pair<T, int32_t>;

  catalogue.push_back(Describe<T(T)>("visit").ordinary(any).model(visit).within(exact));
  catalogue.push_back(
      Describe<T(T)>("fork").ordinary(uniform(0, 100)).model(visit).within(exact, "x < 0", [](T x) {
        return x < 0;
      }));

  catalogue.push_back(Describe<T(T, T, T)>("three")
                          .ordinary(any, any, any)
                          .model([](T x, T y, T z) { return (x - y) / z; })
                          .within(exact));
  catalogue.push_back(
      Describe<WithInt(T, int32_t)>("withint")
          .ordinary(any, any)
          .model([](T x, int32_t n) { return WithInt(n < 0 ? n : x, top_word(x) ^ n); })
          .within(exact));
  catalogue.push_back(Describe<std::pair<T, T>(T)>("both").ordinary(any).model(both).within(exact));
  catalogue.push_back(
      Describe<std::pair<T, T>(T)>("pair").returned_as_pair().ordinary(any).model(both).within(
          exact));
  catalogue.push_back(Describe<WithInt(T, T)>("pointer")
                          .ordinary(any, any)
                          .model([](T x, T y) { return WithInt(x, top_word(y)); })
                          .within(exact));
  catalogue.push_back(Describe<int32_t(T)>("toint").ordinary(any).model(top_word<T>).within(exact));
}

const Family probes("probes", [](Catalogue& catalogue) {
  add_probes<float>(catalogue);
  add_probes<double>(catalogue);
  const Sampler any = uniform(-100, 100);
  catalogue.push_back(Describe<double(int32_t)>("fromint")
                          .ordinary(any)
                          .model([](int32_t n) { return n; })
                          .within(exact));
  catalogue.push_back(Describe<uint64_t(float)>("tolong")
                          .ordinary(any)
                          .model([](float x) { return uint64_t{bits(x)} << 32; })
                          .within(exact));
  catalogue.push_back(
      Describe<float(uint64_t)>("fromlong")
          .ordinary(any)
          .model([](uint64_t n) { return static_cast<float>(static_cast<int32_t>(n >> 32)); })
          .within(exact));
});

}  // namespace
}  // namespace quib::test
