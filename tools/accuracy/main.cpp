// The largest error of each operation, and its argument.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <string>

#include "report.h"
#include "support/catalogue.h"
#include "support/library.h"

namespace quib::test {
namespace {

constexpr const char* usage = R"(usage: accuracy [pattern] [option...]
       accuracy [-j N] --search OP LO HI [LO HI...] N
  --samples=N   for each operation (1000000)
  --exhaustive  also all 2^32 arguments, where the general grade has one of 32 bits
  --report      write docs/accuracy.md. With a pattern, only the operations that match are
                measured, and the other rows keep their figures from the committed file, which
                must have taken as many samples.
  --check       whether docs/accuracy.md is what the catalogue gives, with its own figures, and
                each figure within its claim: it measures nothing, and prints each fault
  --search      N lanes of one operation, such as erfc or expf_native, each argument uniform
                from its LO to its HI, at the basic width on every tier: the worst lanes found.
                A first argument whose range has no more than N values is taken whole. With a
                wide screen in its row, MPFR sees only the lanes that the screen cannot rule out,
                and the search fails if the screen keeps no lane of a batch or disagrees with
                MPFR on the batch's worst.
  -j N          threads (one for each CPU that the process may run on)
)";

// In ulp to a thousandth, else to four digits as well: a search may come close to a bound.
std::string close_text(Bound::Unit unit, double error) {
  char digits[16];
  std::snprintf(digits, sizeof digits, " (%.4g)", error);
  return error_text(unit, error) + (unit == Bound::Unit::ulp || error == 0 ? "" : digits);
}

// The whole of a text as a finite number, such as 1e7 or 0x1.2b58fbffa811fp+4.
std::optional<Wide> number(const std::string& text) {
  char* end = nullptr;
  const Wide value = std::strtold(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// A whole number from 1 on, or 0.
long whole_number(const std::string& text) {
  const std::optional<Wide> value = number(text);
  return value && *value >= 1 && *value < 0x1p62 && *value == std::floor(*value)
             ? static_cast<long>(*value)
             : 0;
}

// The few worst lanes of a search, under each claim.
int run_search(const std::vector<std::string>& arguments) {
  constexpr std::size_t shown = 8;
  const std::size_t count = arguments.size();
  const Operation* op = nullptr;
  try {
    op = &operation(count > 1 ? arguments[1] : "");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
  }
  if (op == nullptr || count != 3 + 2 * op->arguments.size()) {
    std::fputs(usage, stderr);
    return 2;
  }
  std::vector<std::pair<Wide, Wide>> ranges;
  for (std::size_t i = 0; i < op->arguments.size(); ++i) {
    const std::string& low = arguments[2 + 2 * i];
    const std::string& high = arguments[3 + 2 * i];
    if (!number(low) || !number(high) || *number(low) > *number(high)) {
      std::fprintf(stderr, "accuracy: LO and HI of %s must be finite numbers in order, not %s %s\n",
                   op->names[i].c_str(), low.c_str(), high.c_str());
      return 2;
    }
    ranges.emplace_back(*number(low), *number(high));
  }
  const long lanes = whole_number(arguments.back());
  if (lanes == 0) {
    std::fprintf(stderr, "accuracy: N must be a whole number of lanes from 1 on, not %s\n",
                 arguments.back().c_str());
    return 2;
  }
  const std::vector<Found> found = search(*op, ranges, lanes, shown);

  bool good = true;
  for (std::size_t c = 0; c < found.size(); ++c) {
    const Claim& claim = op->claims[c];
    const std::string range = claim.range.empty() ? "" : " for " + claim.range;
    std::printf("%s within %s%s, on %ld lanes, of which MPFR measured %ld:\n", op->label().c_str(),
                close_text(claim.bound.unit, claim.bound.limit).c_str(), range.c_str(),
                found[c].drawn, found[c].measured);
    for (const Worst& worst : found[c].worst) {
      const bool within = worst.error <= claim.bound.limit;
      std::printf("  %-28s %s%s\n", close_text(claim.bound.unit, worst.error).c_str(),
                  within ? "" : "OVER ITS BOUND: ", worst.report.c_str());
      good = good && within;
    }
    // A screen that drops lanes it should not leaves the search blind, with no sign in its rows.
    const std::string label = op->label() + range;
    if (found[c].kept_none > 0) {
      std::fprintf(stderr, "accuracy: %s: in %ld batch%s the screen kept none of the lanes\n",
                   label.c_str(), found[c].kept_none, found[c].kept_none == 1 ? "" : "es");
    }
    if (found[c].misjudged > 0) {
      std::fprintf(stderr,
                   "accuracy: %s: in %ld batch%s the worst error by the screen was up to %.3g ulp "
                   "from MPFR's, more than the margin by which it rules lanes out\n",
                   label.c_str(), found[c].misjudged, found[c].misjudged == 1 ? "" : "es",
                   found[c].screen_gap);
    }
    good = good && found[c].kept_none == 0 && found[c].misjudged == 0;
  }
  return good ? 0 : 1;
}

constexpr const char* report_path = QUIB_DOCS_FOLDER "/accuracy.md";

// Whether the committed report says what the catalogue says; if not, where not.
int check_report() {
  std::ifstream committed(report_path);
  const std::vector<std::string> found = differences(committed);
  if (found.empty()) {
    return 0;
  }
  std::printf("%s is not what the catalogue gives:\n", report_path);
  for (const std::string& difference : found) {
    std::printf("  %s\n", difference.c_str());
  }
  std::printf(
      "Write it again with ./dev accuracy PATTERN --report, where PATTERN matches the rows "
      "whose claims changed.\n");
  return 1;
}

// Those whose family/label matches, less the probes of the test bench.
std::vector<const Operation*> measured_operations(const std::string& pattern) {
  std::vector<const Operation*> found = operations_matching(pattern);
  std::erase_if(found, [](const Operation* op) { return op->family == probe_family; });
  return found;
}

// Returns whether every claim holds.
bool print(const Measurement& measurement) {
  bool good = true;
  for (std::size_t c = 0; c < measurement.worst.size(); ++c) {
    const Worst& worst = measurement.worst[c];
    const Bound bound = measurement.op->claims[c].bound;
    const bool within = worst.error <= bound.limit;
    std::printf("%-24s %-17s %s%s\n", measurement.op->label().c_str(),
                error_text(bound.unit, worst.error).c_str(),
                within ? "" : "OVER ITS BOUND: ", worst.report.c_str());
    good = good && within;
  }
  std::fflush(stdout);
  return good;
}

int run(std::vector<std::string> arguments) {
  const auto threads = std::ranges::find(arguments, "-j");
  if (threads != arguments.end()) {
    const long asked = threads + 1 == arguments.end() ? 0 : whole_number(threads[1]);
    if (asked == 0 || asked > 1024) {
      std::fputs("accuracy: -j takes a number of threads from 1 to 1024\n", stderr);
      return 2;
    }
    set_threads(static_cast<int>(asked));
    arguments.erase(threads, threads + 2);
  }
  if (!arguments.empty() && arguments[0] == "--search") {
    return run_search(arguments);
  }
  std::string pattern;
  long samples = default_samples;
  bool exhaustive = false;
  bool report = false;
  bool check = false;
  for (const std::string& argument : arguments) {
    if (argument.starts_with("--samples=")) {
      samples = std::stol(argument.substr(argument.find('=') + 1));
    } else if (argument == "--exhaustive") {
      exhaustive = true;
    } else if (argument == "--report") {
      report = true;
    } else if (argument == "--check") {
      check = true;
    } else if (argument.starts_with("-")) {
      std::fputs(usage, stderr);
      return argument == "--help" ? 0 : 2;
    } else {
      pattern = argument;
    }
  }

  if (check) {
    return check_report();
  }
  std::vector<Measurement> measurements;
  for (const Operation* op : measured_operations(pattern)) {
    measurements.push_back({op, std::vector<Worst>(op->claims.size())});
  }
  if (measurements.empty()) {
    std::fprintf(stderr, "no operation matches %s\n", pattern.c_str());
    return 2;
  }
  // The rows that are not measured keep their figures, which must be of as many samples. That is
  // made sure of before the run.
  Findings findings;
  if (report && measurements.size() < measured_operations("").size()) {
    try {
      std::ifstream committed(report_path);
      findings = read_findings(committed);
      rows_of(measurements, findings);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s\n", error.what());
      return 2;
    }
    if (findings.samples != std::to_string(samples)) {
      std::fprintf(stderr, "%s took %s samples: run with --samples=%s, or measure every row\n",
                   report_path, findings.samples.c_str(), findings.samples.c_str());
      return 2;
    }
  }

  bool good = true;
  for (Measurement& measurement : measurements) {
    measurement = sample(*measurement.op, samples);
    if (exhaustive && can_exhaust(*measurement.op)) {
      exhaust(measurement);
    }
    good = print(measurement) && good;
  }
  if (report && !good) {
    std::fprintf(stderr, "%s is left as it was: a claim does not hold\n", report_path);
  } else if (report) {
    const std::vector<Row> rows = rows_of(measurements, findings);
    std::ofstream file(report_path);
    write_report(file, rows, std::to_string(samples));
    good = file.flush() && good;
  }
  return good ? 0 : 1;
}

}  // namespace
}  // namespace quib::test

int main(int argc, char** argv) { return quib::test::run({argv + 1, argv + argc}); }
