// The largest error of each operation, and its argument.
#include <cstdio>
#include <fstream>

#include "report.h"
#include "support/catalogue.h"
#include "support/library.h"

namespace quib::test {
namespace {

constexpr const char* usage = R"(usage: accuracy [pattern] [option...]
  --samples=N   for each operation (1000000)
  --exhaustive  also all 2^32 arguments, where the general grade has one of 32 bits
  --report      write docs/accuracy.md
)";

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
