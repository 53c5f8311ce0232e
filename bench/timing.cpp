/*
 * Times one operation with the benchmark library. enter registers the scalar libm run and a call
 * loop for each tier and width, all on the same random arguments. The whole set is run once a
 * round, and BestTimes keeps the lowest time under each name. Those names then serve to look the
 * times up for one Timing a tier.
 */
#include "timing.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include "call_loop.h"

namespace quib::test {
namespace {

// A multiple of every width, and few enough to stay in the first-level cache.
constexpr int lanes_per_pass = 768;

// Keeps the best time of each benchmark: whatever else the machine does can only add to it.
class BestTimes : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& /*context*/) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // One iteration is a pass over 768 lanes, so 1536 ns become 2 ns a lane.
      const double time = run.GetAdjustedCPUTime() / lanes_per_pass;
      double& best = best_.try_emplace(run.run_name.function_name, time).first->second;
      best = std::min(best, time);
    }
  }

  double operator[](const std::string& name) const { return best_.at(name); }

 private:
  std::map<std::string, double> best_;
};

void enter(const std::string& name, double seconds, const std::function<void()>& pass) {
  // The lambda outlives this call, so it captures its own copy of pass.
  benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
    while (state.KeepRunning()) {
      pass();
    }
  })->MinTime(seconds);
}

}  // namespace

std::vector<Timing> time_exports(const Operation& op, const Region& region,
                                 const std::vector<std::string>& tiers, Effort effort) {
  Random random;
  std::vector<Arguments> lanes(lanes_per_pass);
  std::generate(lanes.begin(), lanes.end(), [&] { return region.draw(random); });

  enter("libm", effort.seconds, [&] { op.run_libm(lanes); });
  for (const std::string& tier : tiers) {
    for (const int width : all_widths) {
      const auto loop = std::make_shared<CallLoop>(op, tier, width, lanes);
      enter(op.symbol(tier, width), effort.seconds, [loop] { (*loop)(); });
    }
  }
  BestTimes times;
  for (int round = 0; round < effort.rounds; ++round) {
    benchmark::RunSpecifiedBenchmarks(&times);
  }
  // Otherwise the next call would run these benchmarks again, and the libm one refers to lanes,
  // which ends with this call.
  benchmark::ClearRegisteredBenchmarks();

  const std::string name = op.label() + (region.name.empty() ? "" : " (" + region.name + ")");
  std::vector<Timing> timings;
  for (const std::string& tier : tiers) {
    timings.push_back({&op, name, tier, times["libm"], {}});
    for (const int width : all_widths) {
      timings.back().at_width[width] = times[op.symbol(tier, width)];
    }
  }
  return timings;
}

}  // namespace quib::test
