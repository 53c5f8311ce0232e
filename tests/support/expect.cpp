/*
 * Runs tables of cases through exports and callouts, and reports mismatches as GoogleTest
 * failures. The leading numbers of a row become the bits of a lane, and the rest are the results,
 * the flags or, for a callout, the results and a status. Most value checks go through
 * check_vector(), while the one for unused lanes drives a Caller step by step to get at its
 * memory. Flag checks share expect_raised(). Only expect_callout_within() has no table: it samples
 * arguments and measures errors against an operation's reference.
 */
#include "support/expect.h"

#include <cstring>

#include "support/catalogue.h"
#include "support/error.h"

namespace quib::test {
namespace {

// Reads just the leading numbers, so a row may go on with results or flags. With too few
// arguments, at() throws.
Arguments arguments_of(const Operation& op, const Case& row) {
  Arguments lane{};
  for (std::size_t i = 0; i < op.arguments.size(); ++i) {
    lane[i] = row.at(i).as(op.arguments[i]);
  }
  return lane;
}

testing::AssertionResult matches(LaneType type, Bits result, const Number& expected) {
  const Bits pattern = expected.as(type);
  // Only the pattern of quiet_nan itself stands for any quiet NaN. A NaN with another payload must
  // match bit for bit, and 0 does not match -0.
  const bool any_nan = is_floating(type) && pattern == Number(quiet_nan).as(type);
  if (any_nan ? is_quiet_nan(type, result) : result == pattern) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "got " << to_text(type, result) << ", expected " << to_text(type, pattern);
}

// Reports the first lane that is wrong.
bool check_vector(const Operation& op, const std::string& tier, const std::vector<Case>& rows) {
  std::vector<Arguments> lanes;
  lanes.reserve(rows.size());
  for (const Case& row : rows) {
    lanes.push_back(arguments_of(op, row));
  }
  // Each row is one lane, so the number of rows sets the width.
  const std::vector<Results> results = Caller(op, tier, static_cast<int>(rows.size()))(lanes);

  for (std::size_t lane = 0; lane < rows.size(); ++lane) {
    // Checks as many results as the row has: with two arguments, a row of three numbers checks
    // result 0 alone, and a row of two checks nothing.
    for (std::size_t r = 0; op.arguments.size() + r < rows[lane].size(); ++r) {
      const Number& expected = rows[lane][op.arguments.size() + r];
      if (const auto match = matches(op.results.at(r), results[lane][r], expected); !match) {
        ADD_FAILURE() << op.describe(lanes[lane]) << " on " << tier << ", lane " << lane << " of "
                      << rows.size() << ", result " << r << ": " << match.message();
        return false;
      }
    }
  }
  return true;
}

// The row's flags must be raised, and if `only_these`, no others.
void expect_raised(std::string_view label, const std::vector<Case>& rows, const Only& only,
                   bool only_these) {
  const Operation& op = operation(label);
  for (const Case& row : rows) {
    const Arguments lane = arguments_of(op, row);
    const auto flags = static_cast<int>(row.at(op.arguments.size()).as(LaneType::i32));
    for (const std::string& tier : only.tiers) {
      for (const int width : only.widths) {
        Caller caller(op, tier, width);
        // Cleared after the caller is built, so that flags raised while building it do not count.
        std::feclearexcept(FE_ALL_EXCEPT);
        caller({&lane, 1});
        // If FE_INVALID is wanted and FE_INEXACT is raised as well, the narrow mask hides
        // FE_INEXACT and the row passes; FE_ALL_EXCEPT shows it and the row fails.
        const int raised = std::fetestexcept(only_these ? FE_ALL_EXCEPT : flags);
        ASSERT_EQ(raised, flags) << op.describe(lane) << " on " << tier << " at width " << width;
      }
    }
  }
}

}  // namespace

void expect_values(std::string_view label, const std::vector<Case>& rows, const Only& only) {
  const Operation& op = operation(label);
  for (const Case& row : rows) {
    // A row of arguments alone would pass with nothing checked. The assertion returns, so later
    // rows do not run either.
    ASSERT_GT(row.size(), op.arguments.size()) << label << ": a row has no result";
    bool good = true;
    for (const std::string& tier : only.tiers) {
      for (const int width : only.widths) {
        // After a failure, && skips the remaining tiers and widths of this row; the next row
        // starts afresh.
        good = good && check_vector(op, tier, std::vector<Case>(width, row));
      }
    }
  }
}

void expect_lanes(std::string_view label, const std::vector<Case>& rows,
                  const std::vector<std::string>& tiers) {
  for (const std::string& tier : tiers) {
    // The returned value is dropped, so a failure on one tier does not stop the others.
    check_vector(operation(label), tier, rows);
  }
}

void expect_values_beside(std::string_view label, const std::vector<Case>& rows,
                          const Number& junk) {
  const Operation& op = operation(label);
  for (const Case& row : rows) {
    const Arguments lane = arguments_of(op, row);
    for (const std::string& tier : all_tiers) {
      for (const int width : {1, 2, 3}) {
        Caller caller(op, tier, width);
        caller.put_arguments({&lane, 1});
        for (std::size_t i = 0; i < op.arguments.size(); ++i) {
          const Bits pattern = junk.as(op.arguments[i]);
          const int size = size_of(op.arguments[i]);
          std::byte* const argument = caller.address(caller.placement.arguments[i]);
          // Fills from the first unused lane to the next multiple of 16 bytes. For floats at width
          // 3 that is offset 12 alone, at width 1 offsets 4, 8 and 12; doubles at width 2 leave
          // nothing to fill. The junk must be in place before call().
          for (int offset = width * size; offset % 16 != 0; offset += size) {
            std::memcpy(argument + offset, &pattern, size);
          }
        }
        caller.call();
        for (int used = 0; used < width; ++used) {
          for (std::size_t r = 0; op.arguments.size() + r < row.size(); ++r) {
            const Bits result = caller.result(used)[r];
            EXPECT_TRUE(matches(op.results.at(r), result, row[op.arguments.size() + r]))
                << op.describe(lane) << " on " << tier << " at width " << width << ", lane " << used
                << ", result " << r;
          }
        }
      }
    }
  }
}

void expect_flags(std::string_view label, const std::vector<Case>& rows, const Only& only) {
  expect_raised(label, rows, only, false);
}

void expect_only_flags(std::string_view label, const std::vector<Case>& rows, const Only& only) {
  expect_raised(label, rows, only, true);
}

void expect_callout(const Callout& callout, const std::vector<Case>& rows) {
  for (const Case& row : rows) {
    ASSERT_EQ(row.size(), callout.types.size() + 1);
    // The result slots start with a recognisable pattern, so a result that the callout never
    // writes shows up as 5a5a5a5a instead of a plausible zero.
    std::vector<Bits> slots(callout.types.size(), 0x5a5a5a5a);
    std::string arguments = "arguments:";
    for (std::size_t i = 0; i < callout.arguments; ++i) {
      slots[i] = row[i].as(callout.types[i]);
      arguments += " " + to_text(callout.types[i], slots[i]);
    }
    EXPECT_EQ(callout.call(slots.data()), row.back().as(LaneType::i32)) << arguments;
    // The slots after the arguments hold the results, in the same order as in the row, whose extra
    // last number is the status.
    for (std::size_t i = callout.arguments; i < slots.size(); ++i) {
      EXPECT_TRUE(matches(callout.types[i], slots[i], row[i])) << arguments;
    }
  }
}

void expect_callout_within(const Callout& callout, std::string_view label, Bound bound,
                           const std::vector<Sampler>& samplers) {
  const Operation& op = operation(label);
  Random random;
  for (int sample = 0; sample < 5000; ++sample) {
    Arguments lane{};
    std::vector<Bits> slots(callout.types.size());
    for (std::size_t i = 0; i < callout.arguments; ++i) {
      // The callout and the reference get the same bits, so converting a sample to its type adds
      // nothing to the measured error.
      slots[i] = lane[i] = nearest(callout.types[i], samplers.at(i)(random));
    }
    callout.call(slots.data());
    const Expected expected = op.reference(lane);
    for (std::size_t r = 0; r < op.results.size(); ++r) {
      // With one argument and two results, the results are in slots 1 and 2.
      const Bits result = slots[callout.arguments + r];
      // A result of the wrong kind, such as a NaN for a number, has an infinite error and so fails
      // under any finite limit. The first miss ends the sampling.
      ASSERT_LE(error_of(op, bound.unit, op.results[r], result, expected[r]), bound.limit)
          << "the callout of " << op.describe(lane) << " gives " << to_text(op.results[r], result);
    }
  }
}

}  // namespace quib::test
