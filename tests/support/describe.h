// Writes a row of the catalogue:
//
//   const auto exp = Describe<T(T)>("exp").ordinary(uniform(-80, 80)).mpfr(mpfr_exp);
//   catalogue.push_back(exp.within(ulps(3)));
//   catalogue.push_back(exp.native().within(relative(0x1p-12), magnitude_at_most<float>(87)));
//
// Every step returns a changed copy. Two results are a std::pair.
#pragma once

#include <cstdint>  // before mpfr.h, for its intmax_t functions
// clang-format off
#include <mpfr.h>
// clang-format on

#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "support/catalogue.h"
#include "support/claims.h"

namespace quib::test {

template <class T>
using Limits = std::numeric_limits<T>;

// An MPFR number with the precision of Wide, or another.
class Mpfr {
 public:
  explicit Mpfr(Wide value = 0, int precision = 64) {
    mpfr_init2(number_, precision);
    mpfr_set_ld(number_, value, MPFR_RNDN);
  }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  ~Mpfr() { mpfr_clear(number_); }

  operator mpfr_ptr() { return number_; }
  Wide value() const { return mpfr_get_ld(number_, MPFR_RNDN); }

 private:
  mpfr_t number_;
};

template <class Signature>
class Describe;

template <class R, class... A>
class Describe<R(A...)> {
  template <class>
  using SamplerFor = Sampler;
  template <class>
  using NumberFor = Number;
  template <class>
  using NameFor = std::string;

 public:
  explicit Describe(std::string name) {
    op_.name = std::move(name);
    op_.arguments = {lane_type<A>...};
    if constexpr (std::is_arithmetic_v<R>) {
      op_.results = {lane_type<R>};
    } else {
      op_.results = {lane_type<typename R::first_type>, lane_type<typename R::second_type>};
    }
    if constexpr (sizeof...(A) == 1) {
      op_.names = {"x"};
    }
  }

  operator Operation() const {
    Operation op = op_;
    if (!op.signalling_nans.empty()) {
      op.remark += (op.remark.empty() ? "" : " ") + op.signalling_nans;
    }
    return op;
  }

  Describe native() const { return with(&Operation::native, true); }
  Describe returned_as_pair() const { return with(&Operation::returns_pair, true); }

  // The names of the arguments, as OpenCL C has them, where they are not the lone x; then the name
  // of the pointer that takes a second result.
  Describe named(NameFor<A>... names) const { return with(&Operation::names, {names...}); }
  Describe named(NameFor<A>... names, std::string pointer) const {
    return with(&Operation::names, {names..., std::move(pointer)});
  }

  // ---- Arguments. Special values and random bits are always tried as well.

  // What a program typically passes. The benchmark runs on these.
  Describe ordinary(SamplerFor<A>... samplers) const {
    return with(&Operation::ordinary, Region{"", independent(std::move(samplers)...)});
  }

  // More arguments for the tests: a boundary, another path, a known weakness.
  Describe also(SamplerFor<A>... samplers) const { return also_timed("", std::move(samplers)...); }

  // The same, with a line of their own in the benchmark.
  Describe also_timed(std::string name, SamplerFor<A>... samplers) const {
    return plus(&Operation::regions, Region{std::move(name), independent(std::move(samplers)...)});
  }

  // Arguments that depend on each other.
  Describe also_jointly(std::function<std::tuple<A...>(Random&)> draw) const {
    return plus(&Operation::regions, Region{"", [draw = std::move(draw)](Random& random) {
                                              return std::apply(pack, draw(random));
                                            }});
  }

  // One case that sampling would not find.
  Describe hard_case(NumberFor<A>... values) const {
    return plus(&Operation::hard_cases, Arguments{values.as(lane_type<A>)...});
  }

  // The same, for the double row of a description that serves both precisions: the float row
  // ignores it.
  Describe double_hard_case(NumberFor<A>... values) const {
    if constexpr ((std::same_as<A, double> || ...)) {
      return hard_case(values...);
    } else {
      return *this;
    }
  }

  // ---- The true results

  // One function for each result, called as f(result, arguments..., rounding). Integer arguments
  // are passed as they are.
  Describe mpfr(auto... functions) const {
    return with(&Operation::reference, [=](const Arguments& lane) {
      return Expected{apply([&](A... x) { return call_mpfr(functions, x...); }, lane)...};
    });
  }

  // A function of the arguments in exact arithmetic.
  Describe model(auto function) const {
    return with(&Operation::reference, [=](const Arguments& lane) {
      const auto result = apply(function, lane);
      if constexpr (std::is_arithmetic_v<R>) {
        return Expected{static_cast<Wide>(result)};
      } else {
        return Expected{static_cast<Wide>(result.first), static_cast<Wide>(result.second)};
      }
    });
  }

  // ---- What is promised. A row may make several claims.

  Describe within(Bound bound) const {
    return within(bound, "", [](A...) { return true; });
  }

  Describe within(Bound bound, std::string range, auto covers) const {
    return plus(&Operation::claims, Claim{bound, std::move(range), [=](const Arguments& lane) {
                                            return apply(covers, lane);
                                          }});
  }

  Describe within(Bound bound, const Range<A...>& range) const {
    return within(bound, range.text, range.covers);
  }

  // A NaN result need not be quiet. The sentence says where and why, and ends the remark.
  Describe keeps_signalling_nans(std::string sentence) const {
    return with(&Operation::signalling_nans, std::move(sentence));
  }

  // ---- Where the bits vary. Everywhere else every export gives the same bits as every other on
  // the same lanes, NaNs included. The kind gives the words and the test; a reason, in Markdown,
  // follows them: "On `j3` at width 4, a kernel of its own can give other last bits, and other
  // NaNs: ...".

  // These exports compute otherwise than the rest, and do somewhere. Where a claim covers the
  // arguments they give a number where the rest give one, and a NaN where they give a NaN; every
  // NaN result of theirs is `nan`, if it is named.
  Describe own_kernel(Scope scope, std::string reason = "") const {
    return varies(Variation::Kind::own_kernel, scope, std::move(reason));
  }
  Describe own_kernel(Scope scope, Number nan, std::string reason = "") const {
    return varies(Variation::Kind::own_kernel, scope, std::move(reason), nan.as(op_.results[0]));
  }

  // Any bits, but only where no claim covers the arguments.
  Describe other_bits_outside_range(Scope scope) const {
    return varies(Variation::Kind::outside_range, scope);
  }

  // The same numbers and NaNs as the rest, but these clear the sign of a NaN.
  Describe clears_nan_sign(Scope scope) const { return varies(Variation::Kind::nan_sign, scope); }

  // Where the result is a NaN, these can give it the other sign than the rest, or than the same
  // lane among other lanes.
  Describe either_nan_sign(Scope scope, std::string reason) const {
    return varies(Variation::Kind::either_nan_sign, scope, std::move(reason));
  }

  // Where two arguments are NaNs, these can give either, quieted, where the rest give the other,
  // or the same lane among other lanes does.
  Describe either_nan(Scope scope, std::string reason) const {
    return varies(Variation::Kind::either_nan, scope, std::move(reason));
  }

  // A lane's bits may depend on the other lanes of its vector, and do somewhere at each width.
  Describe depends_on_other_lanes(Scope scope, std::string reason) const {
    return varies(Variation::Kind::other_lanes, scope, std::move(reason));
  }

  // The same, but only a number's, by up to that many ulp.
  Describe other_lanes_move_numbers(Scope scope, int ulps, std::string reason) const {
    Describe changed = varies(Variation::Kind::other_lanes, scope, std::move(reason));
    changed.op_.variations.back().ulps = ulps;
    return changed;
  }

  // The same, but only a NaN result's, which the other lanes can turn into `nan`.
  Describe other_lanes_give_nan(Scope scope, Number nan, std::string reason) const {
    return varies(Variation::Kind::other_lanes, scope, std::move(reason), nan.as(op_.results[0]));
  }

  // ---- Between processors

  // These exports start from the processor's `rcpps` or `rsqrtps` estimate, whose last bits
  // differ between processors, so that theirs may too. The tests read it from the libraries' code.
  Describe starts_from_estimate(Scope scope = everywhere) const {
    return with(&Operation::estimate, Estimate{std::move(scope)});
  }

  // All the exports but these do.
  Describe starts_from_estimate_except(Scope scope) const {
    return with(&Operation::estimate, Estimate{std::move(scope), true});
  }

  // ---- For the benchmark and the report

  // What a scalar program would do instead.
  Describe libm(auto function) const {
    return with(&Operation::run_libm, [=](const std::vector<Arguments>& lanes) {
      for (const Arguments& lane : lanes) {
        consume(apply(function, lane));
      }
    });
  }

  // Why the committed results show it slower than its aim, on its ordinary arguments or on the
  // timed region of that name: twice libm at `float4` and 1.2 times at `double2` for an elementary
  // function on ordinary arguments, else libm.
  Describe slower(std::string why, std::string region = "") const {
    return falls_short(Aim::speed, std::move(why), std::move(region));
  }

  // Why a lane costs more at width 8 or 16 than at the basic width.
  Describe dearer_wide(std::string why, std::string region = "") const {
    return falls_short(Aim::wide, std::move(why), std::move(region));
  }

  // Why this native row costs more than its general twin.
  Describe dearer_than_general(std::string why, std::string region = "") const {
    return falls_short(Aim::native, std::move(why), std::move(region));
  }

  // A fast reference in double. With it, a float function of one argument can be tried on all 2^32:
  // MPFR then confirms only the largest errors. A second call gives the second result's.
  // Double and native rows ignore their screens, so one description serves all four.
  Describe screen(double (*function)(double)) const { return plus(&Operation::screens, function); }

  // A fast reference in long double for a function of one double, good to a few thousandths of an
  // ulp of a double. With it, a search has MPFR confirm only the largest errors.
  Describe wide_screen(Wide (*function)(Wide)) const {
    return with(&Operation::wide_screen, function);
  }

  // What OpenCL C allows the general grade, in ulp.
  Describe opencl_limit(std::string limit) const {
    return with(&Operation::opencl_limit, std::move(limit));
  }

  // What a user would not expect, in Markdown. The report merges equal remarks.
  Describe remark(std::string text) const { return with(&Operation::remark, std::move(text)); }

 private:
  template <class Field>
  Describe with(Field Operation::*field, std::type_identity_t<Field> value) const {
    Describe changed = *this;
    changed.op_.*field = std::move(value);
    return changed;
  }

  template <class Element>
  Describe plus(std::vector<Element> Operation::*field, Element element) const {
    Describe changed = *this;
    (changed.op_.*field).push_back(std::move(element));
    return changed;
  }

  Describe varies(Variation::Kind kind, Scope scope, std::string reason = "",
                  std::optional<Bits> nan = {}) const {
    return plus(&Operation::variations,
                Variation{kind, std::move(scope.tiers), std::move(scope.widths), std::move(reason),
                          op_.results[0], nan});
  }

  Describe falls_short(Aim aim, std::string why, std::string region) const {
    return plus(&Operation::shortfalls, Shortfall{aim, std::move(region), std::move(why)});
  }

  static Arguments pack(A... x) { return {to_bits(x)...}; }

  static auto apply(const auto& function, const Arguments& lane) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return function(read_as<A>(lane[I])...);
    }
    (std::index_sequence_for<A...>{});
  }

  static auto independent(SamplerFor<A>... samplers) {
    return [=](Random& random) { return Arguments{nearest(lane_type<A>, samplers(random))...}; };
  }

  static Wide call_mpfr(auto function, A... x) {
    const auto operand = []<class T>(T value) {
      return std::conditional_t<Floating<T>, Mpfr, T>(value);
    };
    Mpfr result;
    function(result, operand(x)..., MPFR_RNDN);
    return result.value();
  }

  template <class T>
  static void consume(T value) {
    if constexpr (Floating<T>) {
      asm volatile("" : : "x"(value));
    } else if constexpr (std::is_integral_v<T>) {
      asm volatile("" : : "r"(value));
    } else {
      consume(value.first);
      consume(value.second);
    }
  }

  Operation op_;
};

// Why a function whose libm twin is an instruction or two, which the compiler puts inline, is no
// faster.
inline const std::string inline_twin = "the twin is inline, and ours a call";

// The argument I of a row, by the row's name for it, for the words of its ranges.
template <std::size_t I, class R, class... A>
auto argument(const Describe<R(A...)>& row) {
  return argument<I, A...>(static_cast<Operation>(row).names.at(I));
}

}  // namespace quib::test
