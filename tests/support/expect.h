// Tables of cases whose results are known to the bit. A row has the arguments, then the results:
//
//   expect_values("divf", {{1, -0.0, -inf}, {0, 0, quiet_nan}, {1, 3, f32(0x3eaaaaab)}});
//
// A row may leave out a second result. A literal must fit its lane exactly: 0.1F, not 0.1.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <string_view>

#include "frame/callout.h"
#include "support/operation.h"

namespace quib::test {

constexpr double inf = infinity<double>;

// As a result it stands for any quiet NaN.
constexpr double quiet_nan = f64(0x7ffc0dec00000000);

using Case = std::vector<Number>;

struct Only {
  std::vector<std::string> tiers = all_tiers;
  std::vector<int> widths = all_widths;
};

// Each row fills all the lanes of a vector.
void expect_values(std::string_view label, const std::vector<Case>& rows, const Only& only = {});

// The rows are the lanes of one vector, for results that depend on their neighbours. A row of
// arguments alone is not checked.
void expect_lanes(std::string_view label, const std::vector<Case>& rows,
                  const std::vector<std::string>& tiers = all_tiers);

// As expect_values at the widths that leave part of a register unused, the spare lane included,
// with `junk` in every unused lane, where it must change nothing.
void expect_values_beside(std::string_view label, const std::vector<Case>& rows,
                          const Number& junk);

// Each row has the arguments, then the FE_ flags that must be raised. Others may be raised too.
void expect_flags(std::string_view label, const std::vector<Case>& rows, const Only& only = {});

// The same, but no other flag may be raised.
void expect_only_flags(std::string_view label, const std::vector<Case>& rows,
                       const Only& only = {});

// A callout of j1, linked into the tests to be called directly.
class Callout {
 public:
  template <class... P>
  Callout(cout_status (*function)(P*...))
      : types{lane_type<std::remove_const_t<P>>...},
        arguments((std::size_t{std::is_const_v<P>} + ...)),
        call([=](Bits* slots) {
          return invoke(function, slots, std::index_sequence_for<P...>{});
        }) {}

  std::vector<LaneType> types;  // of the arguments, then of the results
  std::size_t arguments;
  std::function<cout_status(Bits*)> call;

 private:
  template <class... P, std::size_t... I>
  static cout_status invoke(cout_status (*function)(P*...), Bits* slots,
                            std::index_sequence<I...>) {
    std::tuple<std::remove_const_t<P>...> values{read_as<std::remove_const_t<P>>(slots[I])...};
    const cout_status status = function(&std::get<I>(values)...);
    ((slots[I] = to_bits(std::get<I>(values))), ...);
    return status;
  }
};

// Each row has the arguments, the results, then the status.
void expect_callout(const Callout& callout, const std::vector<Case>& rows);

// Holds a callout to a bound against an operation's reference, with a sampler for each argument.
// For the paths that no export reaches.
void expect_callout_within(const Callout& callout, std::string_view label, Bound bound,
                           const std::vector<Sampler>& samplers);

}  // namespace quib::test
