// Nanoseconds a lane for each export, beside the scalar libm on the same arguments.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "call_loop.h"
#include "support/catalogue.h"
#include "support/library.h"

namespace quib::test {
namespace {

constexpr const char* usage = R"(usage: bench [pattern] [option...]
  --tier=j1|j2|j3  only this tier
  --once           only check that everything runs
)";

// A multiple of every width, and few enough to stay in the first-level cache.
constexpr int lanes_per_pass = 768;

struct Options {
  std::string pattern;
  std::vector<std::string> tiers = all_tiers;
  int rounds = 5;
  double seconds = 0.002;
};

// Keeps the best time of each benchmark: whatever else the machine does can only add to it.
class BestTimes : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& /*context*/) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // One iteration is a whole pass, so its time is shared among the 768 lanes: 1536 ns a pass
      // is 2 ns a lane.
      const double time = run.GetAdjustedCPUTime() / lanes_per_pass;
      // try_emplace stores the time only for a new name, and otherwise hands back the earlier one
      // for min to lower.
      double& best = best_.try_emplace(run.run_name.function_name, time).first->second;
      best = std::min(best, time);
    }
  }

  double operator[](const std::string& name) const { return best_.at(name); }

 private:
  std::map<std::string, double> best_;
};

void enter(const std::string& name, const Options& options, const std::function<void()>& pass) {
  // Copies what it captures, since the library calls it only after enter has returned.
  benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
    while (state.KeepRunning()) {
      pass();
    }
  })->MinTime(options.seconds);
}

void measure(const Operation& op, const Region& region, const Options& options) {
  Random random;
  std::vector<Arguments> lanes(lanes_per_pass);
  std::generate(lanes.begin(), lanes.end(), [&] { return region.draw(random); });

  // The library's list is global. The entries of the previous call refer to its `lanes`, which are
  // gone by now, so they must leave the list before anything runs.
  benchmark::ClearRegisteredBenchmarks();
  enter("libm", options, [&] { op.run_libm(lanes); });
  for (const std::string& tier : options.tiers) {
    for (const int width : all_widths) {
      // Shared, so that each copy of the callable uses the same loop and its prepared records.
      const auto loop = std::make_shared<CallLoop>(op, tier, width, lanes);
      enter(op.symbol(tier, width), options, [loop] { (*loop)(); });
    }
  }
  BestTimes times;
  // Each round runs the whole list again, so the times of one benchmark lie apart and a slow spell
  // of the machine spoils few of them.
  for (int round = 0; round < options.rounds; ++round) {
    benchmark::RunSpecifiedBenchmarks(&times);
  }

  const std::string name = op.label() + (region.name.empty() ? "" : " (" + region.name + ")");
  for (const std::string& tier : options.tiers) {
    std::printf("%-28s %4s %7.2f", name.c_str(), tier.c_str(), times["libm"]);
    for (const int width : all_widths) {
      std::printf(" %7.2f", times[op.symbol(tier, width)]);
    }
    const double basic = times[op.symbol(tier, op.basic_width())];
    // The dearer of the two wide widths counts. With libm at 12, the basic width at 3 and the wide
    // ones at 3.3 and 3, the row ends in 4.00 and 1.10.
    const double wide = std::max(times[op.symbol(tier, 8)], times[op.symbol(tier, 16)]);
    std::printf(" %10.2f %10.2f\n", times["libm"] / basic, wide / basic);
  }
  std::fflush(stdout);
}

int run(std::span<char*> arguments) {
  Options options;
  for (const std::string argument : arguments) {
    if (argument == "--tier=j1" || argument == "--tier=j2" || argument == "--tier=j3") {
      options.tiers = {argument.substr(argument.size() - 2)};
    } else if (argument == "--once") {
      options.rounds = 1;
      // So short a minimum is met at once, which leaves the calls themselves as the only work.
      options.seconds = 1e-9;
    } else if (argument.starts_with("-")) {
      std::fputs(usage, stderr);
      // `--help` shares this path but counts as success; an unknown option gives 2.
      return argument == "--help" ? 0 : 2;
    } else {
      options.pattern = argument;
    }
  }

  std::puts(
      "Nanoseconds a lane. The basic width is 4 for float and 2 for double; wide is 8 or 16.");
  std::printf("%-28s %4s %7s", "", "tier", "libm");
  for (const int width : all_widths) {
    std::printf(" %7d", width);
  }
  std::printf(" %10s %10s\n", "libm/basic", "wide/basic");

  for (const Operation* op : operations_matching(options.pattern)) {
    if (op->family == probe_family) {
      continue;
    }
    measure(*op, op->ordinary, options);
    for (const Region& region : op->regions) {
      if (!region.name.empty()) {
        measure(*op, region, options);
      }
    }
  }
  return 0;
}

}  // namespace
}  // namespace quib::test

int main(int argc, char** argv) {
  // The library is shown the program's name alone, so it neither takes nor refuses the options
  // that run reads.
  int no_options = 1;
  benchmark::Initialize(&no_options, argv);
  return quib::test::run({argv + 1, argv + argc});
}
