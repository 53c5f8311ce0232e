#include <numbers>

#include "support/describe.h"

namespace quib::test {
namespace {

// Where a result is nearest 0 or 1.
Sampler quarter_turns(Wide most) {
  return either_sign(multiples(std::numbers::pi_v<Wide> / 2, logarithmic(1, most)));
}

// `row` has the name, the reference and the libm twin. A double takes the fast path up to
// `double_limit`. `worst_double` is the worst found by searches of the general grade.
template <Floating T, class Row>
void add_both_grades(Catalogue& catalogue, const Row& row, uint64_t worst_double,
                     const char* double_limit = "2^23") {
  constexpr bool is_float = std::same_as<T, float>;
  constexpr Wide limit = is_float ? 10000 : 0x1p24;
  const Sampler large = either_sign(logarithmic(2 * limit, Limits<T>::max()));
  const Row sampled = row.ordinary(uniform(-100, 100))
                          .also(uniform(-limit / 2, limit / 2))
                          .also(either_sign(near(one_of({limit, limit / 2, 0x1p-20}))))
                          .also(quarter_turns(limit / 4))
                          .also(quarter_turns(limit * 1000))
                          .also(near(quarter_turns(1000)));

  // The hard case is the number nearest a multiple of pi/2.
  const Row general =
      sampled.also_timed("large", large)
          .hard_case(by_precision<T>(16367173 * 0x1p72F, 6381956970095103 * 0x1p797))
          .double_hard_case(f64(worst_double))
          .within(ulps(4))
          .opencl_limit("4")
          .depends_on_other_lanes(in_vectors,
                                  slow_path_beyond(by_precision<T>("10000", double_limit)));
  // Why the float path beyond 10000 is slower than libm.
  const std::string long_reduction = "a reduction of 300 instructions with two table look-ups";
  catalogue.push_back(is_float ? general.slower(long_reduction, "large") : general);

  if constexpr (is_float) {
    catalogue.push_back(
        sampled.native()
            .also_timed("large", large)
            .within(absolute(1.5e-4), x_finite<T>)
            .depends_on_other_lanes(in_vectors, slow_path_beyond("10000"))
            .slower(long_reduction, "large")
            .remark("Results can exceed 1 in magnitude. On the slower path infinities and NaNs "
                    "give finite numbers."));
  } else {
    catalogue.push_back(
        sampled.native()
            .also(uniform(-1.6e9, 1.6e9))
            .within(absolute(6.1e-9), magnitude_at_most<T>(1.6e9))
            .remark("Results can exceed 1 in magnitude. Outside the valid range the error grows "
                    "without bound."));
  }
}

template <Floating T>
void add_sine_family(Catalogue& catalogue) {
  const auto sine = [](auto x) { return std::sin(x); };
  const auto cosine = [](auto x) { return std::cos(x); };
  const auto both = [](T x) {
    std::pair<T, T> results;
    by_precision<T>(sincosf, sincos)(x, &results.first, &results.second);
    return results;
  };
  const auto pair = [&](const char* name) {
    return Describe<std::pair<T, T>(T)>(name)
        .mpfr(mpfr_sin, mpfr_cos)
        .libm(both)
        .screen(sine)
        .screen(cosine);
  };

  // The worst doubles found by searches: of the sine 3.477 ulp, where the result is just below 1,
  // and of the cosine 3.740, near x = -0.0233.
  constexpr uint64_t worst_sine = 0x3ff8b0f1d2d4ea89;
  constexpr uint64_t worst_cosine = 0xbf97e2edeed8325c;
  add_both_grades<T>(catalogue, Describe<T(T)>("sin").mpfr(mpfr_sin).libm(sine).screen(sine),
                     worst_sine, "2^24");
  add_both_grades<T>(catalogue, Describe<T(T)>("cos").mpfr(mpfr_cos).libm(cosine).screen(cosine),
                     worst_cosine);
  add_both_grades<T>(catalogue, pair("sincos").named("x", "cosval"), worst_cosine);
  add_both_grades<T>(catalogue, pair("sincosreg").returned_as_pair(), worst_cosine);
}

const Family sine_family("sincos", [](Catalogue& catalogue) {
  add_sine_family<float>(catalogue);
  add_sine_family<double>(catalogue);
});

}  // namespace
}  // namespace quib::test
