// What holds for every export of every tier.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cfenv>
#include <cstring>

#include "support/catalogue.h"
#include "support/error.h"
#include "support/library.h"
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

// ---- Where the bits vary

struct Export {
  std::string tier;
  int width;
};

std::vector<Export> every_export() {
  std::vector<Export> exports;
  for (const std::string& tier : all_tiers) {
    for (const int width : all_widths) {
      exports.push_back({tier, width});
    }
  }
  return exports;
}

// Of either sign, quiet or signalling, with any payload.
Bits random_nan(LaneType type, Random& random) {
  const int fraction_bits = type == LaneType::f32 ? 23 : 52;
  const Bits fraction_mask = (Bits{1} << fraction_bits) - 1;
  const Bits exponent = (sign_bit(type) - 1) & ~fraction_mask;
  const Bits payload = std::max<Bits>(random() & fraction_mask, 1);
  return (random() % 2 == 0 ? 0 : sign_bit(type)) | exponent | payload;
}

// Special values, the row's regions and random bits; then the same with NaNs in a quarter of the
// floating arguments, among ordinary lanes. A fused multiply-add has too many special values to
// take them all.
std::vector<Arguments> varied_samples(const Operation& op, Random& random) {
  std::vector<Arguments> samples = special_samples(op, random);
  if (samples.size() > 4096) {
    std::shuffle(samples.begin(), samples.end(), random);
    samples.resize(4096);
  }
  const std::vector<Arguments> plain = random_samples(op, 150, random);
  std::vector<Arguments> with_nans = random_samples(op, 100, random);
  for (Arguments& lane : with_nans) {
    for (std::size_t i = 0; i < op.arguments.size(); ++i) {
      if (is_floating(op.arguments[i]) && random() % 4 == 0) {
        lane[i] = random_nan(op.arguments[i], random);
      }
    }
  }
  samples.insert(samples.end(), plain.begin(), plain.end());
  samples.insert(samples.end(), with_nans.begin(), with_nans.end());
  return samples;
}

bool is_covered(const Operation& op, const Arguments& lane) {
  return std::ranges::any_of(op.claims, [&](const Claim& claim) { return claim.covers(lane); });
}

// A NaN argument of the lane, quieted.
bool is_quieted_argument(const Operation& op, const Arguments& lane, LaneType type, Bits result) {
  const Bits quiet = Bits{1} << (type == LaneType::f32 ? 22 : 51);
  for (std::size_t i = 0; i < op.arguments.size(); ++i) {
    if (op.arguments[i] == type && is_nan(type, lane[i]) && result == (lane[i] | quiet)) {
      return true;
    }
  }
  return false;
}

// Whether the variation lets an export that it names, or a lane among other lanes, give
// `inside` where the rest, or the lane on copies of itself, give `outside`: each result as the
// kind's words say.
bool allows(const Operation& op, const Variation& v, const Arguments& lane, const Results& inside,
            const Results& outside) {
  if (v.kind == Variation::Kind::outside_range) {
    return !is_covered(op, lane);
  }
  for (std::size_t r = 0; r < op.results.size(); ++r) {
    const LaneType type = op.results[r];
    const Bits in = inside[r];
    const Bits out = outside[r];
    const bool nan = is_nan(type, out);
    bool allowed = in == out;
    switch (v.kind) {
      case Variation::Kind::own_kernel:
        allowed = allowed || nan == is_nan(type, in) || !is_covered(op, lane);
        break;
      case Variation::Kind::outside_range:
        break;
      case Variation::Kind::nan_sign:
        allowed = allowed || (nan && in == (out & ~sign_bit(type)));
        break;
      case Variation::Kind::either_nan_sign:
        allowed = allowed || (nan && (in ^ out) == sign_bit(type));
        break;
      case Variation::Kind::either_nan:
        allowed = allowed || (is_quieted_argument(op, lane, type, in) &&
                              is_quieted_argument(op, lane, type, out));
        break;
      case Variation::Kind::other_lanes:
        allowed = allowed || (v.nan         ? nan && in == *v.nan
                              : v.ulps != 0 ? error_of(op, Bound::Unit::ulp, type, in,
                                                       value_of(type, out)) <= v.ulps
                                            : true);
        break;
    }
    if (!allowed) {
      return false;
    }
  }
  return true;
}

// j1 and j2 differ only in their scheduling, so at one width they give the same bits whatever
// the row says.
bool are_twins(const Export& a, const Export& b) {
  return a.width == b.width && a.tier != "j3" && b.tier != "j3";
}

// Variations of a row, one bit for each.
using VariationSet = uint64_t;

// The variations that allow `one` from export a where b gives `other`, both on vectors of copies
// of the lane. A kind that parts the exports it names from the rest needs one export inside and
// one outside; one by which any export can differ needs one inside.
VariationSet between(const Operation& op, const Export& a, const Export& b, const Arguments& lane,
                     const Results& one, const Results& other) {
  VariationSet allowing = 0;
  for (std::size_t i = 0; i < op.variations.size(); ++i) {
    const Variation& v = op.variations[i];
    const bool in_a = v.covers(a.tier, a.width);
    const bool in_b = v.covers(b.tier, b.width);
    const bool parts = v.kind == Variation::Kind::own_kernel ||
                       v.kind == Variation::Kind::outside_range ||
                       v.kind == Variation::Kind::nan_sign;
    const bool any =
        v.kind == Variation::Kind::either_nan_sign || v.kind == Variation::Kind::either_nan;
    if (are_twins(a, b) || !(parts ? in_a != in_b : any && (in_a || in_b))) {
      continue;
    }
    if (allows(op, v, lane, in_a ? one : other, in_a ? other : one)) {
      allowing |= VariationSet{1} << i;
    }
  }
  return allowing;
}

// The variations that allow `beside` from an export, in a vector of other lanes, where it gives
// `alone` on copies of the lane.
VariationSet among_others(const Operation& op, const Export& e, const Arguments& lane,
                          const Results& beside, const Results& alone) {
  VariationSet allowing = 0;
  for (std::size_t i = 0; i < op.variations.size(); ++i) {
    const Variation& v = op.variations[i];
    if (v.among_lanes() && v.covers(e.tier, e.width) && allows(op, v, lane, beside, alone)) {
      allowing |= VariationSet{1} << i;
    }
  }
  return allowing;
}

std::string results_text(const Operation& op, const Results& results) {
  std::string text;
  for (std::size_t r = 0; r < op.results.size(); ++r) {
    text += (r == 0 ? "" : ", ") + to_hex(op.results[r], results[r]);
  }
  return text;
}

std::string lanes_text(const Operation& op, std::span<const Arguments> lanes) {
  std::string text = "(";
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    text += i == 0 ? "" : ", ";
    for (std::size_t a = 0; a < op.arguments.size(); ++a) {
      text += (a == 0 ? "" : " ") + to_hex(op.arguments[a], lanes[i][a]);
    }
  }
  return text + ")";
}

// The differences that no variation names, counted by the exports they are between, with the
// first of each; and which variations were seen, by export.
class Differences {
 public:
  explicit Differences(std::size_t exports)
      : exports_(exports), first_(exports * exports), count_(exports * exports), seen_(exports) {}

  void unnamed(std::size_t a, std::size_t b, const std::string& what) {
    if (count_[a * exports() + b]++ == 0) {
      first_[a * exports() + b] = what;
    }
  }

  void seen(VariationSet variations, std::size_t e) { seen_[e] |= variations; }
  bool was_seen(std::size_t v, std::size_t e) const { return (seen_[e] >> v & 1) != 0; }

  // A failure for each export, with the first other export that it differs from; the first few.
  void report(std::string_view how) const {
    constexpr int most = 4;
    int reported = 0;
    for (std::size_t b = 0; b < exports(); ++b) {
      for (std::size_t a = 0; a < exports(); ++a) {
        if (const long count = count_[a * exports() + b]; count != 0) {
          if (reported++ < most) {
            ADD_FAILURE() << first_[a * exports() + b] << "; " << how << ", on " << count
                          << (count == 1 ? " lane" : " lanes");
          }
          break;
        }
      }
    }
    if (reported > most) {
      ADD_FAILURE() << reported - most << " more exports differ so";
    }
  }

 private:
  std::size_t exports() const { return exports_; }

  std::size_t exports_;
  std::vector<std::string> first_;
  std::vector<long> count_;
  std::vector<VariationSet> seen_;
};

// Each lane's results on a vector of copies of itself. The copies must agree, unless the row says
// that which NaN comes out can change with the lane's place.
std::vector<Results> on_copies(Caller& caller, const Export& e, std::span<const Arguments> samples,
                               std::string& disagreement) {
  const Operation& op = caller.op;
  const auto agree = [&](const Arguments& lane, const Results& one, const Results& other) {
    return one == other || std::ranges::any_of(op.variations, [&](const Variation& v) {
             return (v.kind == Variation::Kind::either_nan_sign ||
                     v.kind == Variation::Kind::either_nan) &&
                    v.covers(e.tier, e.width) && allows(op, v, lane, one, other);
           });
  };
  std::vector<Results> results;
  std::vector<Arguments> copies;
  for (std::size_t first = 0; first < samples.size(); first += 256) {
    const std::span chunk =
        samples.subspan(first, std::min<std::size_t>(256, samples.size() - first));
    copies.clear();
    for (const Arguments& lane : chunk) {
      copies.insert(copies.end(), caller.width, lane);
    }
    const std::vector<Results> all = caller(copies);
    for (std::size_t i = 0; i < chunk.size(); ++i) {
      const auto copy = all.begin() + static_cast<std::ptrdiff_t>(i * caller.width);
      results.push_back(*copy);
      const auto agrees = [&](const Results& r) { return agree(chunk[i], r, *copy); };
      if (disagreement.empty() && !std::all_of(copy, copy + caller.width, agrees)) {
        disagreement = op.describe(chunk[i]);
      }
    }
  }
  return results;
}

// The checked libraries are built with the sanitizers, which change how the compiler orders the
// operands of + and *, and with them the sign of a NaN that meets NaNs of either sign. So there a
// NaN may come out with either sign: that variation is the build's, not the row's, and need not
// show. The shipped libraries are held to the row's list alone.
Operation as_built(const Operation& op) {
  Operation built = op;
  if (std::string_view(library_folder).ends_with("/checked")) {
    built.variations.push_back({.kind = Variation::Kind::either_nan_sign,
                                .tiers = all_tiers,
                                .widths = all_widths,
                                .reason = "the sanitizers reorder the operands",
                                .result = op.results[0],
                                .nan = {}});
  }
  return built;
}

// Every export against every other on vectors of copies of one lane, then each on mixed lanes
// against its own results on copies. Only the row's variations may part them.
TEST_P(Every, VariesOnlyAsItsRowSays) {
  const Operation row = as_built(op);
  const std::vector<Arguments> samples = varied_samples(row, random);
  const std::vector<Export> exports = every_export();
  ASSERT_LE(row.variations.size(), 64U);
  std::vector<std::vector<Results>> alone;
  std::vector<std::vector<Results>> mixed;
  for (const Export& e : exports) {
    Caller caller(row, e.tier, e.width);
    std::string disagreement;
    alone.push_back(on_copies(caller, e, samples, disagreement));
    EXPECT_EQ(disagreement, "") << row.symbol(e.tier, e.width) << ": copies of one lane disagree";
    mixed.push_back(caller(samples));
  }

  // A kernel of its own that names its NaN gives that one alone, and exports that clear a NaN's
  // sign give no other: on copies and among other lanes.
  for (const Variation& v : row.variations) {
    for (std::size_t e = 0; e < exports.size(); ++e) {
      if (!v.covers(exports[e].tier, exports[e].width)) {
        continue;
      }
      const auto as_named = [&](Bits nan) {
        return v.kind == Variation::Kind::own_kernel ? !v.nan || nan == *v.nan
               : v.kind == Variation::Kind::nan_sign ? (nan & sign_bit(v.result)) == 0
                                                     : true;
      };
      const auto other_nan = [&](const std::vector<Results>& results) {
        return std::ranges::find_if(
            results, [&](const Results& r) { return is_nan(v.result, r[0]) && !as_named(r[0]); });
      };
      for (const std::vector<Results>* results : {&alone[e], &mixed[e]}) {
        if (const auto wrong = other_nan(*results); wrong != results->end()) {
          ADD_FAILURE() << row.symbol(exports[e].tier, exports[e].width) << " gives "
                        << to_hex(v.result, (*wrong)[0]) << " at "
                        << row.describe(samples[wrong - results->begin()]) << ": " << v.text(row);
          break;
        }
      }
    }
  }

  Differences alike(exports.size());
  Differences beside(exports.size());
  Differences twins(exports.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    for (std::size_t b = 0; b < exports.size(); ++b) {
      for (std::size_t a = 0; a < b; ++a) {
        const Results& one = alone[a][i];
        const Results& other = alone[b][i];
        if (one == other) {
          continue;
        }
        if (const VariationSet allowing =
                between(row, exports[a], exports[b], samples[i], one, other)) {
          alike.seen(allowing, a);
          alike.seen(allowing, b);
        } else {
          alike.unnamed(a, b,
                        row.symbol(exports[b].tier, exports[b].width) + " gives " +
                            results_text(row, other) + " where " +
                            row.symbol(exports[a].tier, exports[a].width) + " gives " +
                            results_text(row, one) + ", at " + row.describe(samples[i]));
        }
      }
      const Results& among = mixed[b][i];
      // every_export() lists all the widths of one tier, then of the next.
      if (exports[b].tier == "j2" && among != mixed[b - all_widths.size()][i]) {
        twins.unnamed(b, b,
                      row.symbol("j2", exports[b].width) + " gives " + results_text(row, among) +
                          " where " + row.symbol("j1", exports[b].width) + " gives " +
                          results_text(row, mixed[b - all_widths.size()][i]) + ", at " +
                          row.describe(samples[i]));
      }
      if (among == alone[b][i]) {
        continue;
      }
      if (const VariationSet allowing =
              among_others(row, exports[b], samples[i], among, alone[b][i])) {
        beside.seen(allowing, b);
      } else {
        const int width = exports[b].width;
        const std::size_t first = i - i % width;
        beside.unnamed(
            b, b,
            row.symbol(exports[b].tier, width) + " gives " + results_text(row, among) +
                " in lane " + std::to_string(i - first) + " of " +
                lanes_text(row, std::span(samples).subspan(
                                    first, std::min<std::size_t>(width, samples.size() - first))) +
                ", but " + results_text(row, alone[b][i]) + " on copies of that lane");
      }
    }
  }
  alike.report("vectors of copies");
  beside.report("mixed lanes");
  twins.report("mixed lanes, between j1 and j2");

  // Each of the row's variations shows at every export that it names: between the exports, or
  // among lanes.
  for (std::size_t v = 0; v < op.variations.size(); ++v) {
    const Variation& variation = row.variations[v];
    for (std::size_t e = 0; e < exports.size(); ++e) {
      if (variation.covers(exports[e].tier, exports[e].width)) {
        EXPECT_TRUE(alike.was_seen(v, e) || beside.was_seen(v, e))
            << row.symbol(exports[e].tier, exports[e].width)
            << " never shows: " << variation.text(row);
      }
    }
  }
}

}  // namespace
}  // namespace quib::test
