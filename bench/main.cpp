// Nanoseconds a lane for each export, beside the scalar libm on the same arguments.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

#include "report.h"
#include "support/catalogue.h"
#include "support/library.h"

namespace quib::test {
namespace {

constexpr const char* usage = R"(usage: bench [pattern] [--tier=j1|j2|j3] [--once]
       bench --report | --check
  --tier=j1|j2|j3  only this tier
  --once           only check that everything runs
  --report         time everything, and write the aims, the tables and the chart of
                   docs/performance.md
  --check          time nothing: check that docs/performance.md and the README say what the
                   committed tables give
)";

// Refuses the command line, in one line that names what is wrong.
[[noreturn]] void refuse(const std::string& message) {
  std::fprintf(stderr, "bench: %s\n", message.c_str());
  // Status 2 marks a bad command line; 1 is left for a report that does not hold.
  std::exit(2);
}

// The operations that a pattern matches, less the probes of the test bench; at least one.
std::vector<const Operation*> timed_operations(const std::string& pattern) {
  std::vector<const Operation*> found;
  try {
    found = operations_matching(pattern);
  } catch (const std::regex_error& error) {
    refuse("the pattern " + pattern + " is not a regular expression: " + error.what());
  }
  // Done before the test for an empty list, so a pattern that matches probes alone is refused too.
  std::erase_if(found, [](const Operation* op) { return op->family == probe_family; });
  if (found.empty()) {
    refuse("no operation matches " + pattern);
  }
  return found;
}

void print_heading() {
  std::puts("Nanoseconds a lane. The basic width is 4 for float, 2 for double; wide is 8 or 16.");
  std::printf("%-28s %4s %7s", "", "tier", "libm");
  for (const int width : all_widths) {
    std::printf(" %7d", width);
  }
  std::printf(" %10s %10s\n", "libm/basic", "wide/basic");
}

// The field widths match those of print_heading, so a change to one needs the same in the other.
// at() throws if a width was not timed.
void print(const Timing& timing) {
  std::printf("%-28s %4s %7.2f", timing.name.c_str(), timing.tier.c_str(), timing.libm);
  for (const int width : all_widths) {
    std::printf(" %7.2f", timing.at_width.at(width));
  }
  std::printf(" %10.2f %10.2f\n", timing.speedup(), timing.wide_cost());
  // Shows the row at once, even when the output goes to a pipe or a file.
  std::fflush(stdout);
}

// Prints each timing as it comes.
std::vector<Timing> time_all(const std::vector<const Operation*>& ops,
                             const std::vector<std::string>& tiers, Effort effort) {
  print_heading();
  std::vector<Timing> timings;
  const auto measure = [&](const Operation& op, const Region& region) {
    for (const Timing& timing : time_exports(op, region, tiers, effort)) {
      print(timing);
      timings.push_back(timing);
    }
  };
  for (const Operation* op : ops) {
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
  std::string pattern;
  std::vector<std::string> tiers = all_tiers;
  Effort effort;
  std::string whole;        // --report or --check, which take no other argument
  std::string first_other;  // the first other argument, for a refusal
  for (const std::string& argument : arguments) {
    if (argument == "--help") {
      std::fputs(usage, stdout);
      return 0;
    }
    if (argument == "--report" || argument == "--check") {
      // Refused whether the second option repeats the first or is the other one; the message tells
      // the two cases apart.
      if (!whole.empty()) {
        refuse(argument == whole ? argument + " is given twice"
                                 : std::string("--report and --check cannot be given together"));
      }
      whole = argument;
      continue;
    }
    if (first_other.empty()) {
      first_other = argument;
    }
    if (argument == "--tier" || argument.starts_with("--tier=")) {
      // A bare `--tier` becomes an empty tier, which the list does not hold, so it gets the
      // message that names the choices and not the one for an unknown option.
      const std::string tier = argument == "--tier" ? "" : argument.substr(argument.find('=') + 1);
      if (std::ranges::find(all_tiers, tier) == all_tiers.end()) {
        refuse("--tier takes j1, j2 or j3" + (tier.empty() ? "" : ", not " + tier));
      }
      // A tier given earlier shows as a list that differs from the full one.
      if (tiers != all_tiers) {
        refuse("--tier is given twice");
      }
      tiers = {tier};
    } else if (argument == "--once") {
      // Any run lasts 1 ns, so each export is called but its figure means little.
      effort = {.passes = 1, .rounds = 1, .seconds = 1e-9};
    } else if (argument.starts_with("-")) {
      refuse("no option " + argument + "; --help lists them");
    } else if (!pattern.empty()) {
      refuse("takes one pattern, not also " + argument);
    } else {
      pattern = argument;
    }
  }
  // Tested after the loop so that the order does not matter: `sin --report` and `--report sin` are
  // both refused, and both messages name `sin`.
  if (!whole.empty() && !first_other.empty()) {
    const char* const does = whole == "--report" ? " times everything" : " times nothing";
    refuse(whole + does + ", and takes no pattern or other option, not " + first_other);
  }
  if (whole == "--check") {
    return check_report();
  }
  const bool report = whole == "--report";
  const std::vector<const Operation*> ops = timed_operations(pattern);

  if (report) {
    // `--once` cannot get this far together with `--report`, so the rest of the effort is still at
    // its defaults.
    effort.passes = 3;
  }

  // The first pass holds the results that later passes improve. Pairing them by index works
  // because time_all goes through the same operations, regions and tiers in the same order each
  // time.
  std::vector<Timing> timings = time_all(ops, tiers, effort);
  for (int pass = 1; pass < effort.passes; ++pass) {
    const std::vector<Timing> again = time_all(ops, tiers, effort);
    for (std::size_t i = 0; i < timings.size(); ++i) {
      timings[i].improve(again[i]);
    }
  }
  // Groups as (!report || write_report(timings)) ? 0 : 1, so nothing is written without
  // `--report`. A miss that has no reason gives status 1, although the page is written.
  return !report || write_report(timings) ? 0 : 1;
}

}  // namespace
}  // namespace quib::test

int main(int argc, char** argv) {
  // With a count of 1 the library sees only the program's name and leaves the options to run.
  int no_options = 1;
  benchmark::Initialize(&no_options, argv);
  return quib::test::run({argv + 1, argv + argc});
}
