// The largest error of each operation, and its argument.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "report.h"
#include "support/catalogue.h"
#include "support/library.h"

namespace quib::test {
namespace {

constexpr const char* usage = R"(usage: accuracy [pattern] [option...]
       accuracy --search OP LO HI [LO HI...] N
  --samples=N   for each operation (1000000)
  --exhaustive  also all 2^32 arguments, where the general grade has one of 32 bits
  --report      write docs/accuracy.md
  --search      N lanes of one operation, such as erfc or expf_native, each argument uniform
                from its LO to its HI, at the basic width on every tier: the worst lanes found.
                A first argument whose range has no more than N values is taken whole. With a
                wide screen in its row, MPFR sees only the lanes that the screen cannot rule out.
)";

// In ulp to a thousandth, else to four digits as well: a search may come close to a bound.
std::string close_text(Bound::Unit unit, double error) {
  char digits[16];
  std::snprintf(digits, sizeof digits, " (%.4g)", error);
  return error_text(unit, error) + (unit == Bound::Unit::ulp || error == 0 ? "" : digits);
}

// The few worst lanes of a search, under each claim.
int run_search(const std::vector<std::string>& arguments) {
  constexpr int shown = 8;
  const std::size_t count = arguments.size();
  const Operation* op = nullptr;
  std::vector<std::pair<Wide, Wide>> ranges;
  long lanes = 0;
  try {
    op = &operation(count > 1 ? arguments[1] : "");
    for (std::size_t i = 2; i + 2 < count; i += 2) {
      ranges.emplace_back(std::stold(arguments[i]), std::stold(arguments[i + 1]));
    }
    lanes = count > 2 ? static_cast<long>(std::stod(arguments.back())) : 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
  }
  const bool ordered =
      std::ranges::all_of(ranges, [](auto range) { return range.first <= range.second; });
  if (op == nullptr || count != 3 + 2 * op->arguments.size() || !ordered || lanes <= 0) {
    std::fputs(usage, stderr);
    return 2;
  }
  const std::vector<std::vector<Worst>> found = search(*op, ranges, lanes);

  bool good = true;
  for (std::size_t c = 0; c < found.size(); ++c) {
    const Claim& claim = op->claims[c];
    long covered = 0;
    for (const Worst& worst : found[c]) {
      covered += worst.samples;
    }
    std::printf("%s within %s%s%s, on %ld lanes:\n", op->label().c_str(),
                close_text(claim.bound.unit, claim.bound.limit).c_str(),
                claim.range.empty() ? "" : " for ", claim.range.c_str(), covered);
    for (std::size_t i = 0; i < found[c].size() && i < shown && found[c][i].error > 0; ++i) {
      const Worst& worst = found[c][i];
      const bool within = worst.error <= claim.bound.limit;
      std::printf("  %-28s %s%s\n", close_text(claim.bound.unit, worst.error).c_str(),
                  within ? "" : "OVER ITS BOUND: ", worst.report.c_str());
      good = good && within;
    }
  }
  return good ? 0 : 1;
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

int run(const std::vector<std::string>& arguments) {
  if (!arguments.empty() && arguments[0] == "--search") {
    return run_search(arguments);
  }
  std::string pattern;
  long samples = 1'000'000;
  bool exhaustive = false;
  bool report = false;
  for (const std::string& argument : arguments) {
    if (argument.starts_with("--samples=")) {
      samples = std::stol(argument.substr(argument.find('=') + 1));
    } else if (argument == "--exhaustive") {
      exhaustive = true;
    } else if (argument == "--report") {
      report = true;
    } else if (argument.starts_with("-")) {
      std::fputs(usage, stderr);
      return argument == "--help" ? 0 : 2;
    } else {
      pattern = argument;
    }
  }

  bool good = true;
  std::vector<Measurement> measurements;
  for (const Operation* op : operations_matching(pattern)) {
    if (op->family != probe_family) {
      measurements.push_back(sample(*op, samples));
      if (exhaustive && can_exhaust(*op)) {
        exhaust(measurements.back());
      }
      good = print(measurements.back()) && good;
    }
  }
  if (measurements.empty()) {
    std::fprintf(stderr, "no operation matches %s\n", pattern.c_str());
    return 2;
  }
  if (report) {
    std::ofstream file(QUIB_DOCS_FOLDER "/accuracy.md");
    write_report(file, measurements, samples);
    good = file.flush() && good;
  }
  return good ? 0 : 1;
}

}  // namespace
}  // namespace quib::test

int main(int argc, char** argv) { return quib::test::run({argv + 1, argv + argc}); }
