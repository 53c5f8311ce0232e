// What holds for every export of every tier.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cfenv>
#include <cstring>

#include "support/catalogue.h"
#include "support/error.h"
#include "support/samples.h"

namespace quib::test {

void PrintTo(const Operation* op, std::ostream* out) { *out << op->family << "/" << op->label(); }

namespace {

class Every : public testing::TestWithParam<const Operation*> {
 protected:
  const Operation& op = *GetParam();
  Random random;
};

INSTANTIATE_TEST_SUITE_P(Exports, Every, testing::ValuesIn(operations_matching("")));

// ---- Conventions

void fill_with_junk(void* memory, std::size_t size, Random& random) {
  // Among random words: signalling NaNs, infinities and zeros of either precision.
  constexpr uint64_t nasty[] = {0x7ff400007fa00000, 0x7ff0000000000000, 0xff8000007f800000, 0};
  for (std::size_t i = 0; i < size; i += 8) {
    const uint64_t word = random() % 2 == 0 ? random() : nasty[random() % 4];
    std::memcpy(static_cast<std::byte*>(memory) + i, &word, 8);
  }
}

// The SSE control bits, and the x87 control word and register tags: 0xffff when its stack is empty.
std::array<unsigned, 3> control_state() {
  std::fenv_t environment;
  std::fegetenv(&environment);
  return {environment.__mxcsr & ~0x3fU, environment.__control_word, environment.__tags};
}

// What a call gives: nothing else may depend on the junk.
struct Outcome {
  std::vector<Results> results;
  int flags = 0;
  bool operator==(const Outcome&) const = default;
};

// Calls with junk everywhere but in the arguments' own lanes, and checks all that must survive.
// The junk fills the upper half of a 32-bit integer's stack slot and of RAX too.
void call_among_junk(Caller& caller, std::span<const Arguments> lanes, bool overlap, Random& random,
                     Outcome& outcome) {
  const Placement& placement = caller.placement;
  const Operation& op = caller.op;
  Machine& machine = *caller.machine;
  constexpr std::size_t state = offsetof(Machine, stack_arguments);
  constexpr std::size_t stack_limit = 4096;
  fill_with_junk(machine.stack_arguments, offsetof(Machine, host_rsp) - state, random);
  std::memset(machine.callee_stack, 0x5a, sizeof machine.callee_stack);

  // The buffers are as badly aligned as their lanes allow.
  alignas(16) std::byte memory[512];
  fill_with_junk(memory, sizeof memory, random);
  caller.result_buffer = overlap ? machine.stack_arguments : memory + 24;
  caller.second_buffer = memory + 320 + size_of(op.results.back());
  caller.put_arguments(lanes);

  Machine before = machine;
  std::byte memory_before[sizeof memory];
  std::memcpy(memory_before, memory, sizeof memory);
  const auto control = control_state();
  std::feclearexcept(FE_ALL_EXCEPT);
  caller.call();
  outcome.flags = std::fetestexcept(FE_ALL_EXCEPT);
  for (int lane = 0; lane < caller.width; ++lane) {
    outcome.results.push_back(caller.result(lane));
  }

  ASSERT_EQ(control_state()[2], 0xffffU) << "left values on the x87 stack";
  ASSERT_EQ(control_state(), control);
  ASSERT_EQ(machine.rflags & 0x400, 0U) << "left the direction flag set";
  ASSERT_EQ(std::memcmp(machine.preserved, before.preserved, sizeof before.preserved), 0);
  if (!placement.memory_convention) {
    ASSERT_EQ(std::memcmp(machine.xmm + 6 * 16, before.xmm + 6 * 16, 10 * 16), 0) << "xmm6-15";
  }
  if (placement.results[0].in == Location::In::result_buffer) {
    ASSERT_EQ(machine.rax, before.rdi);
  } else if (placement.results[0].in == Location::In::rax) {
    ASSERT_EQ(machine.rax, outcome.results[0][0]) << "not zero-extended";
  }

  // Once the results are taken back out, memory is as it was.
  for (std::size_t r = 0; r < op.results.size(); ++r) {
    std::byte* result = caller.address(placement.results[r]);
    const int size = placement.storage(op.results[r]);
    if (overlap && placement.results[r].in == Location::In::result_buffer) {
      std::memcpy(result, before.stack_arguments + (result - machine.stack_arguments), size);
    } else if (placement.results[r].in >= Location::In::result_buffer) {
      std::memcpy(result, memory_before + (result - memory), size);
    }
  }
  ASSERT_EQ(std::memcmp(memory, memory_before, sizeof memory), 0) << "wrote beside a result";
  // A System V callee owns its stack arguments, and an ms_abi one the 32 bytes above its return
  // address. Ours write to neither.
  ASSERT_EQ(std::memcmp(machine.stack_arguments, before.stack_arguments, 512), 0)
      << "wrote to the caller's stack";
  ASSERT_EQ(std::memcmp(machine.callee_stack, before.callee_stack, state - stack_limit), 0)
      << "used more than 4 KB of stack";
}

// The same call with zeros beside the arguments.
Outcome call_among_zeros(Caller& caller, std::span<const Arguments> lanes) {
  *caller.machine = Machine{};
  Outcome outcome;
  std::feclearexcept(FE_ALL_EXCEPT);
  outcome.results = caller(lanes.first(caller.width));
  outcome.flags = std::fetestexcept(FE_ALL_EXCEPT);
  return outcome;
}

TEST_P(Every, KeepsTheConvention) {
  const std::vector<Arguments> samples = random_samples(op, 48, random);
  for (const std::string& tier : all_tiers) {
    for (const int width : all_widths) {
      Caller caller(op, tier, width);
      Caller clean(op, tier, width);
      for (std::size_t first = 0; first < samples.size(); first += block_lanes) {
        SCOPED_TRACE(op.symbol(tier, width) + " from " + op.describe(samples[first]));
        const std::span lanes(&samples[first], block_lanes);
        Outcome one;
        Outcome other;
        ASSERT_NO_FATAL_FAILURE(call_among_junk(caller, lanes, false, random, one));
        ASSERT_NO_FATAL_FAILURE(call_among_junk(caller, lanes, true, random, other));
        ASSERT_TRUE(one == other) << "the results or flags depend on junk, or on the buffer";
        ASSERT_TRUE(one == call_among_zeros(clean, lanes))
            << "the results or flags differ beside zeros";
      }
    }
  }
}

// ---- Results

TEST_P(Every, KeepsItsBounds) {
  ErrorMeter meter(op);
  meter.measure(special_samples(op, random));
  meter.measure(random_samples(op, 1500, random));

  ASSERT_FALSE(op.claims.empty());
  for (std::size_t c = 0; c < op.claims.size(); ++c) {
    const Worst& worst = meter.worst()[c];
    EXPECT_LE(worst.error, op.claims[c].bound.limit) << worst.report;
    EXPECT_GT(worst.samples, 100) << "hardly sampled: " << op.claims[c].range;
  }
}

// j1 and j2 agree bit for bit, NaNs too. Where j3 computes otherwise, it may give another NaN.
bool same_but_for_nans(const Operation& op, const Results& a, const Results& b) {
  for (std::size_t r = 0; r < op.results.size(); ++r) {
    if (a[r] != b[r] && !(is_nan(op.results[r], a[r]) && is_nan(op.results[r], b[r]))) {
      return false;
    }
  }
  return true;
}

TEST_P(Every, IsTheSameOnAllTiers) {
  std::vector<Arguments> samples = special_samples(op, random);
  const std::vector<Arguments> more = random_samples(op, 1000, random);
  samples.insert(samples.end(), more.begin(), more.end());

  const std::vector<int>& own = op.widths_that_differ_on_j3;
  for (const int width : all_widths) {
    const std::vector<Results> j1 = Caller(op, "j1", width)(samples);
    for (const std::string tier : {"j2", "j3"}) {
      const std::vector<Results> other = Caller(op, tier, width)(samples);
      const auto same = [&](std::size_t i) {
        return tier == "j2" ? j1[i] == other[i] : same_but_for_nans(op, j1[i], other[i]);
      };
      std::size_t i = 0;
      while (i < samples.size() && same(i)) {
        ++i;
      }
      if (tier == "j3" && std::count(own.begin(), own.end(), width) != 0) {
        EXPECT_LT(i, samples.size()) << op.symbol(tier, width) << " should have its own kernel";
      } else {
        EXPECT_EQ(i, samples.size()) << op.symbol(tier, width) << ": " << op.describe(samples[i]);
      }
    }
  }
}

}  // namespace
}  // namespace quib::test
