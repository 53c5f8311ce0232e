#include "sweep.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>

#include "support/library.h"
#include "support/samples.h"

namespace quib::test {
namespace {

int threads_asked = 0;  // none: one for each CPU that the process may run on

int thread_count() {
  cpu_set_t cpus;
  if (threads_asked > 0) {
    return threads_asked;
  }
  return sched_getaffinity(0, sizeof cpus, &cpus) == 0
             ? CPU_COUNT(&cpus)
             : static_cast<int>(std::max(std::thread::hardware_concurrency(), 1U));
}

// Shares out the batches among threads, each with a meter of its own, and merges what they find.
void run_batches(Measurement& measurement, long batches,
                 const std::function<void(ErrorMeter&, long)>& run_batch) {
  const bool show_progress = isatty(STDERR_FILENO) != 0;
  std::atomic<long> next = 0;
  std::mutex mutex;
  const auto work = [&] {
    ErrorMeter meter(*measurement.op);
    for (long batch = next++; batch < batches; batch = next++) {
      if (show_progress) {
        std::fprintf(stderr, "%s %3ld%%\r", measurement.op->label().c_str(), 100 * batch / batches);
      }
      run_batch(meter, batch);
    }
    const std::scoped_lock lock(mutex);
    for (std::size_t c = 0; c < measurement.worst.size(); ++c) {
      measurement.worst[c].merge(meter.worst()[c]);
    }
  };
  std::vector<std::jthread> threads(thread_count());
  for (std::jthread& thread : threads) {
    thread = std::jthread(work);
  }
}

// An export of one 32-bit argument at width 4, called with less ceremony than a Caller needs.
class QuickCall {
 public:
  QuickCall(const Operation& op, const std::string& tier) : function_(find_export(op, tier, 4)) {
    const Placement placement(op, 4);
    for (std::size_t r = 0; r < op.results.size(); ++r) {
      const Location place = placement.results[r];
      results_[r] = &out_[place.in == Location::In::xmm ? place.offset / 4 : 8];
      wide_[r] = size_of(op.results[r]) == 8;
    }
  }

  // On the patterns from `first` to `first + 3`. The first stack slot has the pointer for a
  // second result, whether there is one or not.
  void operator()(uint32_t first) {
    using Words [[gnu::vector_size(16)]] = uint32_t;
    register Words low asm("xmm0") = first + Words{0, 1, 2, 3};
    register Words high asm("xmm1");
    void* function = function_;
    void* pointer = &out_[8];
    asm volatile(R"(
        mov   %%rsp, %%rbx
        sub   $256, %%rsp
        and   $-16, %%rsp
        mov   %%rdx, (%%rsp)
        call  *%%rax
        mov   %%rbx, %%rsp)"
                 : "+x"(low), "=x"(high), "+a"(function), "+d"(pointer)
                 :
                 : "rbx", "rcx", "rsi", "rdi", "r8", "r9", "r10", "r11", "xmm2", "xmm3", "xmm4",
                   "xmm5", "cc", "memory");
    const Words registers[] = {low, high};
    std::memcpy(out_, registers, sizeof registers);
  }

  Bits result(std::size_t r, int lane) const {
    const uint32_t* words = results_[r];
    return wide_[r] ? Bits{words[2 * lane + 1]} << 32 | words[2 * lane] : words[lane];
  }

 private:
  void* function_;
  uint32_t out_[16]{};  // xmm0, xmm1, then what is stored through the pointer
  const uint32_t* results_[2]{};
  bool wide_[2]{};
};

// Nearly the error in ulp, from a reference in double; a NaN where it cannot tell.
double screened_error(Bits result, double truth) {
  const auto value = read_as<float>(result);
  const auto rounded = static_cast<float>(truth);
  if (!is_finite(value) || is_zero(value) || !is_finite(truth) || is_zero(truth)) {
    const bool same = quib::is_nan(truth) ? quib::is_nan(value) && (result & 0x400000) != 0
                                          : bits(rounded) == result;
    return same ? 0 : NAN;
  }
  const int exponent = std::clamp(exponent_field(truth) - 1023, -126, 127);
  return std::fabs(value - truth) * power_of_two<double>(23 - exponent);
}

// Whether the results might be worse than the largest error so far.
bool is_suspect(const Operation& op, uint32_t pattern, const Results& j1, const Results& j3,
                double record) {
  const Expected exact = op.screens.empty() ? op.reference({pattern}) : Expected{};
  for (std::size_t r = 0; r < op.results.size(); ++r) {
    const double truth = op.screens.empty() ? 0 : op.screens[r](f32(pattern));
    const auto exceeds = [&](Bits result) {
      const bool screened = !op.screens.empty() && op.results[r] == LaneType::f32;
      const double error = screened ? screened_error(result, truth)
                                    : error_of(op, op.claims[0].bound.unit, op.results[r], result,
                                               op.screens.empty() ? exact[r] : truth);
      return !(error <= record + 1e-5);
    };
    if (exceeds(j1[r]) || (j3[r] != j1[r] && exceeds(j3[r]))) {
      return true;
    }
  }
  return false;
}

}  // namespace

Measurement sample(const Operation& op, long samples) {
  constexpr int blocks = 256;
  Measurement measurement = {&op, std::vector<Worst>(op.claims.size())};
  const long batches = 2 + samples / (blocks * block_lanes);
  run_batches(measurement, batches, [&](ErrorMeter& meter, long batch) {
    Random random(batch);
    meter.measure(batch == 0 ? special_samples(op, random) : random_samples(op, blocks, random));
  });
  return measurement;
}

bool can_exhaust(const Operation& op) {
  return !op.native && op.arguments.size() == 1 && size_of(op.arguments[0]) == 4 &&
         (!op.screens.empty() || op.claims[0].bound.unit == Bound::Unit::exact);
}

void exhaust(Measurement& measurement) {
  constexpr int batch_bits = 22;
  const Operation& op = *measurement.op;
  std::vector<double> sampled;
  for (const Worst& worst : measurement.worst) {
    sampled.push_back(worst.error);
  }

  run_batches(measurement, 1L << (32 - batch_bits), [&](ErrorMeter& meter, long batch) {
    QuickCall j1(op, "j1");
    QuickCall j3(op, "j3");
    const auto results = [&](const QuickCall& call, int lane) {
      return Results{call.result(0, lane), op.results.size() == 2 ? call.result(1, lane) : 0};
    };
    for (uint32_t offset = 0; offset < 1U << batch_bits; offset += 4) {
      const uint32_t first = static_cast<uint32_t>(batch) << batch_bits | offset;
      j1(first);
      j3(first);
      for (int lane = 0; lane < 4; ++lane) {
        // A lane can raise a claim's largest error only if it is above the least record among
        // the claims on it that are measured as the first is.
        double record = std::numeric_limits<double>::infinity();
        for (std::size_t c = 0; c < op.claims.size(); ++c) {
          if (op.claims[c].bound.unit == op.claims[0].bound.unit &&
              op.claims[c].covers({first + lane})) {
            record = std::min(record, std::max(sampled[c], meter.worst()[c].error));
          }
        }
        if (is_suspect(op, first + lane, results(j1, lane), results(j3, lane), record)) {
          const Arguments vector[] = {{first}, {first + 1}, {first + 2}, {first + 3}};
          meter.measure(vector);
        }
      }
    }
  });
  measurement.exhaustive = true;
}

namespace {

// Floating values in the order of their values, one step apart. Both zeros are 0.
int64_t step_of(LaneType type, Bits pattern) {
  const Bits sign = sign_bit(type);
  const auto magnitude = static_cast<int64_t>(pattern & (sign - 1));
  return (pattern & sign) != 0 ? -magnitude : magnitude;
}

Bits pattern_of(LaneType type, int64_t step) {
  const Bits sign = sign_bit(type);
  return step < 0 ? sign | static_cast<Bits>(-step) : static_cast<Bits>(step);
}

// Whether a wide screen can pick out the lanes that MPFR needs to see.
bool can_screen(const Operation& op) {
  return op.wide_screen != nullptr && op.arguments.size() == 1 && op.results.size() == 1 &&
         std::ranges::all_of(
             op.claims, [](const Claim& claim) { return claim.bound.unit == Bound::Unit::ulp; });
}

// The results of each tier at the basic width.
using TierResults = std::vector<std::vector<Results>>;

TierResults results_on_tiers(const Operation& op, const std::vector<Arguments>& lanes) {
  TierResults results;
  for (const std::string& tier : all_tiers) {
    Caller call(op, tier, op.basic_width());
    results.push_back(call(lanes));
  }
  return results;
}

// The largest error of one lane on any tier.
double error_on_tiers(const Operation& op, Bound::Unit unit, const TierResults& results,
                      std::size_t lane, const Expected& expected) {
  double error = 0;
  for (const std::vector<Results>& tier : results) {
    for (std::size_t r = 0; r < op.results.size(); ++r) {
      error = std::max(error, error_of(op, unit, op.results[r], tier[lane][r], expected[r]));
    }
  }
  return error;
}

// A lane's worst under one claim, with its report.
Worst worst_of(const Operation& op, std::size_t claim, const Arguments& lane) {
  ErrorMeter meter(op, {op.basic_width()});
  meter.measure({&lane, 1});
  return meter.worst()[claim];
}

// The largest error first, and of equal errors the lowest lane, so that a list of the worst lanes
// does not depend on the order in which they come.
bool is_worse(const Worst& one, const Worst& other) {
  return one.error != other.error ? one.error > other.error : one.lane < other.lane;
}

bool has_lane(const std::vector<Worst>& worst, const Arguments& lane) {
  return std::ranges::any_of(worst, [&](const Worst& each) { return each.lane == lane; });
}

// Adds a lane to so many of the worst distinct lanes, if it is among them.
void keep_worst(std::vector<Worst>& worst, const Worst& lane, std::size_t shown) {
  if (lane.error <= 0 || (worst.size() == shown && !is_worse(lane, worst.back())) ||
      has_lane(worst, lane.lane)) {
    return;
  }
  worst.insert(std::ranges::find_if(worst, [&](const Worst& each) { return is_worse(lane, each); }),
               lane);
  worst.resize(std::min(worst.size(), shown));
}

// For each claim, so many of the worst distinct lanes under it by the errors given.
std::vector<std::vector<Worst>> worst_under_claims(const Operation& op,
                                                   const std::vector<Arguments>& lanes,
                                                   const std::vector<double>& errors,
                                                   std::size_t shown) {
  std::vector<std::vector<Worst>> worst(op.claims.size());
  for (std::size_t c = 0; c < op.claims.size(); ++c) {
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
      if (op.claims[c].covers(lanes[lane])) {
        keep_worst(worst[c], {.error = errors[lane], .lane = lanes[lane], .report = ""}, shown);
      }
    }
  }
  return worst;
}

// One batch of a search. With a screen, MPFR measures only the lanes whose error by the wide
// screen comes within a margin of the least of so many of the worst under one of their claims. The
// screen is some ten times closer to the truth than the margin, so no lane left out can be among
// them; a batch whose worst by the screen and by MPFR are farther apart than the margin shows that
// it is not.
std::vector<Found> search_batch(const Operation& op, const std::vector<Arguments>& lanes,
                                std::size_t shown) {
  constexpr double margin = 0.05;
  const TierResults results = results_on_tiers(op, lanes);
  const bool screened = can_screen(op);
  std::vector<double> screen(lanes.size());
  if (screened) {
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
      const Expected truth = {op.wide_screen(value_of(op.arguments[0], lanes[lane][0]))};
      screen[lane] = error_on_tiers(op, Bound::Unit::ulp, results, lane, truth);
    }
  }
  const std::vector<std::vector<Worst>> screen_worst = worst_under_claims(op, lanes, screen, shown);
  std::vector<double> least(op.claims.size());
  for (std::size_t c = 0; c < op.claims.size(); ++c) {
    least[c] = screen_worst[c].size() == shown ? screen_worst[c].back().error : 0;
  }

  // MPFR's errors, and the lanes that they are of, under each claim.
  std::vector<std::vector<std::pair<double, std::size_t>>> measured(op.claims.size());
  for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
    bool kept = !screened;
    for (std::size_t c = 0; c < op.claims.size() && !kept; ++c) {
      kept = op.claims[c].covers(lanes[lane]) && !(screen[lane] < least[c] - margin);
    }
    if (kept) {
      const Expected expected = op.reference(lanes[lane]);
      for (std::size_t c = 0; c < op.claims.size(); ++c) {
        if (op.claims[c].covers(lanes[lane])) {
          const Bound::Unit unit = op.claims[c].bound.unit;
          measured[c].emplace_back(error_on_tiers(op, unit, results, lane, expected), lane);
        }
      }
    }
  }

  std::vector<Found> found(op.claims.size());
  for (std::size_t c = 0; c < op.claims.size(); ++c) {
    Found& claim = found[c];
    claim.drawn = static_cast<long>(std::ranges::count_if(
        lanes, [&](const Arguments& lane) { return op.claims[c].covers(lane); }));
    claim.measured = static_cast<long>(measured[c].size());
    std::ranges::sort(measured[c], std::greater{});
    if (screened && claim.drawn > 0) {
      const double mpfr_worst = claim.measured > 0 ? measured[c][0].first : 0;
      const double worst = screen_worst[c].empty() ? 0 : screen_worst[c][0].error;
      claim.screen_gap = mpfr_worst == worst ? 0 : std::fabs(mpfr_worst - worst);
      claim.kept_none = claim.measured == 0 ? 1 : 0;
      claim.misjudged = claim.screen_gap <= margin ? 0 : 1;
    }
    for (const auto& [error, lane] : measured[c]) {
      if (error <= 0 || claim.worst.size() == shown) {
        break;
      }
      if (!has_lane(claim.worst, lanes[lane])) {
        keep_worst(claim.worst, worst_of(op, c, lanes[lane]), shown);
      }
    }
  }
  return found;
}

// Adds what one batch found to what the search has found.
void add(Found& found, const Found& batch, std::size_t shown) {
  found.drawn += batch.drawn;
  found.measured += batch.measured;
  found.kept_none += batch.kept_none;
  found.misjudged += batch.misjudged;
  found.screen_gap = std::max(found.screen_gap, batch.screen_gap);
  for (const Worst& worst : batch.worst) {
    keep_worst(found.worst, worst, shown);
  }
}

}  // namespace

void set_threads(int count) { threads_asked = count; }

std::vector<Found> search(const Operation& op, const std::vector<std::pair<Wide, Wide>>& ranges,
                          long lanes, std::size_t shown) {
  constexpr long batch_lanes = 1 << 16;
  std::vector<Sampler> draws;
  for (std::size_t i = 0; i < op.arguments.size(); ++i) {
    const auto [low, high] = ranges[i];
    draws.push_back(is_floating(op.arguments[i]) ? uniform(low, high)
                                                 : integers(std::llround(low), std::llround(high)));
  }
  // A first argument whose range holds no more values than the lanes is taken whole.
  const LaneType type = op.arguments[0];
  const int64_t first = step_of(type, nearest(type, ranges[0].first));
  const Wide count = Wide(step_of(type, nearest(type, ranges[0].second))) - Wide(first) + 1;
  const bool whole = is_floating(type) && count <= Wide(lanes);
  if (whole) {
    lanes = static_cast<long>(count);
  }

  const long batches = (lanes + batch_lanes - 1) / batch_lanes;
  std::vector<Found> found(op.claims.size());
  std::mutex mutex;
  Measurement measurement = {&op, std::vector<Worst>(op.claims.size())};
  run_batches(measurement, batches, [&](ErrorMeter&, long batch) {
    Random random(batch);
    std::vector<Arguments> vector(std::min(batch_lanes, lanes - batch * batch_lanes));
    for (std::size_t lane = 0; lane < vector.size(); ++lane) {
      for (std::size_t i = 0; i < draws.size(); ++i) {
        vector[lane][i] = whole && i == 0 ? pattern_of(type, first + batch * batch_lanes + lane)
                                          : nearest(op.arguments[i], draws[i](random));
      }
    }
    const std::vector<Found> in_batch = search_batch(op, vector, shown);
    const std::scoped_lock lock(mutex);
    for (std::size_t c = 0; c < found.size(); ++c) {
      add(found[c], in_batch[c], shown);
    }
  });
  return found;
}

}  // namespace quib::test
