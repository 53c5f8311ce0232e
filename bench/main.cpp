// Nanoseconds a lane for each export, beside the scalar libm on the same arguments.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "report.h"
#include "support/catalogue.h"
#include "support/library.h"

namespace quib::test {
namespace {

constexpr const char* usage = R"(usage: bench [pattern] [option...]
  --tier=j1|j2|j3  only this tier
  --once           only check that everything runs
  --report         time everything, and write the aims, the tables and the chart of
                   docs/performance.md
  --check          time nothing: check that docs/performance.md and the README say what the
                   committed tables give
)";

void print_heading() {
  std::puts("Nanoseconds a lane. The basic width is 4 for float, 2 for double; wide is 8 or 16.");
  std::printf("%-28s %4s %7s", "", "tier", "libm");
  for (const int width : all_widths) {
    std::printf(" %7d", width);
  }
  std::printf(" %10s %10s\n", "libm/basic", "wide/basic");
}

void print(const Timing& timing) {
  std::printf("%-28s %4s %7.2f", timing.name.c_str(), timing.tier.c_str(), timing.libm);
  for (const int width : all_widths) {
    std::printf(" %7.2f", timing.at_width.at(width));
  }
  std::printf(" %10.2f %10.2f\n", timing.speedup(), timing.wide_cost());
  std::fflush(stdout);
}

// Prints each timing as it comes.
std::vector<Timing> time_all(const std::string& pattern, const std::vector<std::string>& tiers,
                             Effort effort) {
  print_heading();
  std::vector<Timing> timings;
  const auto measure = [&](const Operation& op, const Region& region) {
    for (const Timing& timing : time_exports(op, region, tiers, effort)) {
      print(timing);
      timings.push_back(timing);
    }
  };
  for (const Operation* op : operations_matching(pattern)) {
    if (op->family == probe_family) {
      continue;
    }
    measure(*op, op->ordinary);
    for (const Region& region : op->regions) {
      if (!region.name.empty()) {
        measure(*op, region);
      }
    }
  }
  return timings;
}

// Whether docs/performance.md and the README say what the committed tables give; if not, where not.
int check_report() {
  const std::vector<std::string> found = report_differences();
  if (found.empty()) {
    return 0;
  }
  std::puts("docs/performance.md and the README are not what the committed results give:");
  for (const std::string& difference : found) {
    std::printf("  %s\n", difference.c_str());
  }
  std::puts(
      "Give each miss its reason beside its row in the catalogue, and drop each reason that has "
      "no miss; make the page say the lines that the results give, or time everything again with "
      "./dev bench --report.");
  return 1;
}

int run(const std::vector<std::string>& arguments) {
  if (arguments == std::vector<std::string>{"--check"}) {
    return check_report();
  }
  std::string pattern;
  std::vector<std::string> tiers = all_tiers;
  Effort effort;
  const bool report = arguments == std::vector<std::string>{"--report"};
  for (const std::string& argument : arguments) {
    if (argument == "--tier=j1" || argument == "--tier=j2" || argument == "--tier=j3") {
      tiers = {argument.substr(argument.find('=') + 1)};
    } else if (argument == "--once") {
      effort = {.passes = 1, .rounds = 1, .seconds = 1e-9};
    } else if (!argument.starts_with("-")) {
      pattern = argument;
    } else if (!report) {
      std::fputs(usage, stderr);
      return argument == "--help" ? 0 : 2;
    }
  }

  if (report) {
    effort.passes = 3;
  }

  std::vector<Timing> timings = time_all(pattern, tiers, effort);
  for (int pass = 1; pass < effort.passes; ++pass) {
    const std::vector<Timing> again = time_all(pattern, tiers, effort);
    for (std::size_t i = 0; i < timings.size(); ++i) {
      timings[i].improve(again[i]);
    }
  }
  if (timings.empty()) {
    std::fprintf(stderr, "no operation matches %s\n", pattern.c_str());
    return 2;
  }
  return !report || write_report(timings) ? 0 : 1;
}

}  // namespace
}  // namespace quib::test

int main(int argc, char** argv) {
  int no_options = 1;
  benchmark::Initialize(&no_options, argv);
  return quib::test::run({argv + 1, argv + argc});
}
