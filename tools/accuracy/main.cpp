// The largest error of each operation, and its argument.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>

#include "report.h"
#include "support/catalogue.h"
#include "support/library.h"

namespace quib::test {
namespace {

constexpr const char* usage =
    R"(usage: accuracy [-j N] [pattern] [--samples=N] [--exhaustive] [--report]
       accuracy --check
       accuracy [-j N] --search OP LO HI [LO HI...] N
  --samples=N   for each operation, from 1 to 1e9 (1000000)
  --exhaustive  also all 2^32 arguments, where the general grade has one of 32 bits
  --report      write docs/accuracy.md. With a pattern, only the operations that match are
                measured, and the other rows keep their figures from the committed file, which
                must have taken as many samples.
  --check       whether docs/accuracy.md is what the catalogue gives, with its own figures, and
                each figure within its claim: it measures nothing, prints each fault, and
                takes no other option
  --search      N lanes of one operation, such as erfc or expf_native, each argument uniform
                from its LO to its HI, at the basic width on every tier: the worst lanes found.
                LO and HI are finite in the argument's type; an integer argument's are whole and
                in its range. N is from 1 to 1e12. A first argument whose range has no more than N
                values is taken whole. With a wide screen in its row, MPFR sees only the lanes
                that the screen cannot rule out, and the search fails if the screen keeps no lane
                of a batch or disagrees with MPFR on the batch's worst.
  -j N          threads, from 1 to 1024 (one for each CPU that the process may run on)
)";

// In ulp to a thousandth, else to four digits as well: a search may come close to a bound.
std::string close_text(Bound::Unit unit, double error) {
  char digits[16];
  std::snprintf(digits, sizeof digits, " (%.4g)", error);
  return error_text(unit, error) + (unit == Bound::Unit::ulp || error == 0 ? "" : digits);
}

// Refuses the command line, in one line that names what is wrong.
[[noreturn]] void refuse(const std::string& message) {
  std::fprintf(stderr, "accuracy: %s\n", message.c_str());
  std::exit(2);
}

// The whole of a text as a finite number, such as 1e7 or 0x1.2b58fbffa811fp+4. strtold alone
// would skip leading blanks.
std::optional<Wide> number(const std::string& text) {
  char* end = nullptr;
  const Wide value = std::strtold(text.c_str(), &end);
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) != 0 || *end != '\0' ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The most that a count may be, written as it may be given. 1e9 samples, a thousand times the
// default, take one operation such as tgamma about half an hour on sixteen threads; a search of
// 1e12 lanes takes from most of a day (erfc, screened) to some days (pow). More would not end in
// any useful time.
struct Limit {
  long most;
  const char* text;
};
constexpr Limit most_samples = {1'000'000'000, "1e9"};
constexpr Limit most_lanes = {1'000'000'000'000, "1e12"};
constexpr Limit most_threads = {1024, "1024"};

// The count that an option's value gives, as a whole number from 1 to the limit. The value is
// missing where `text` is null.
long count(const std::string& option, const char* what, Limit limit, const std::string* text) {
  const std::optional<Wide> value = text != nullptr ? number(*text) : std::nullopt;
  if (!value || *value < 1 || *value > limit.most || *value != std::floor(*value)) {
    const std::string given = text == nullptr ? ""
                              : text->empty() ? ", not an empty value"
                                              : ", not " + *text;
    refuse(option + " takes a whole number of " + what + " from 1 to " + limit.text + given);
  }
  return static_cast<long>(*value);
}

// What a search is asked for.
struct Search {
  const Operation* op = nullptr;
  std::vector<std::pair<Wide, Wide>> ranges;  // of each argument
  long lanes = 0;
};

// The integers that a draw of an argument of this type can give: those of the type, within the
// int64_t in which the draw is made.
std::pair<Wide, Wide> integer_range(LaneType type) {
  const Wide top = sign_bit(type);
  switch (type) {
    case LaneType::u32:
      return {0, 2 * top - 1};
    case LaneType::u64:
      return {0, top - 1};
    default:
      return {-top, top - 1};
  }
}

// A range of one argument, LO to HI. A lane is drawn from it in long double and rounded to the
// argument's type, so both ends must be finite in that type; an integer one must be whole and in
// its type's range, since the draw would saturate.
std::pair<Wide, Wide> range_of(const Operation& op, std::size_t i, const std::string& low,
                               const std::string& high) {
  const LaneType type = op.arguments[i];
  const std::pair<Wide, Wide> integer = integer_range(type);
  const auto fits = [&](const std::optional<Wide>& value) {
    return value && (is_floating(type) ? std::isfinite(value_of(type, nearest(type, *value)))
                                       : *value == std::floor(*value) && integer.first <= *value &&
                                             *value <= integer.second);
  };
  char integers[64];
  std::snprintf(integers, sizeof integers, "whole numbers from %.0Lf to %.0Lf", integer.first,
                integer.second);
  const std::string kind = type == LaneType::f32   ? "finite floats"
                           : type == LaneType::f64 ? "finite doubles"
                                                   : integers;
  const std::string where = "--search " + op.label() + ": LO and HI of " + op.names[i];
  if (!fits(number(low)) || !fits(number(high))) {
    refuse(where + " must be " + kind + ", not " + low + " " + high);
  }
  if (*number(low) > *number(high)) {
    refuse(where + " must be in order, not " + low + " " + high);
  }
  return {*number(low), *number(high)};
}

// OP, then LO HI for each argument, then N.
Search search_of(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (word.starts_with("--")) {
      refuse("--search takes no option but -j, not " + word);
    }
  }
  Search search;
  try {
    search.op = &operation(words.empty() ? "" : words[0]);
  } catch (const std::invalid_argument&) {
  }
  if (search.op == nullptr || search.op->family == probe_family) {
    refuse("--search takes an operation such as erfc or expf_native" +
           (words.empty() ? std::string() : ", not " + words[0]));
  }
  const Operation& op = *search.op;
  std::string wanted;
  for (std::size_t i = 0; i < op.arguments.size(); ++i) {
    wanted += "LO HI of " + op.names[i] + ", ";
  }
  const std::size_t numbers = 2 * op.arguments.size() + 1;
  if (words.size() != 1 + numbers) {
    refuse("--search " + op.label() + " takes " + std::to_string(numbers) + " numbers (" + wanted +
           "then N), not " + std::to_string(words.size() - 1));
  }
  for (std::size_t i = 0; i < op.arguments.size(); ++i) {
    search.ranges.push_back(range_of(op, i, words[1 + 2 * i], words[2 + 2 * i]));
  }
  search.lanes = count("--search " + op.label() + ": N", "lanes", most_lanes, &words.back());
  return search;
}

// The few worst lanes of a search, under each claim.
int run_search(const Search& asked) {
  constexpr std::size_t shown = 8;
  const Operation* op = asked.op;
  const std::vector<Found> found = search(*op, asked.ranges, asked.lanes, shown);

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

// What the command line asks for.
struct Options {
  std::optional<Search> search;
  std::string pattern;
  long samples = default_samples;
  bool exhaustive = false;
  bool report = false;
  bool check = false;
};

// Refuses what makes no sense; prints the usage for --help.
Options options_of(std::vector<std::string> arguments) {
  std::string first_other;  // the first argument other than --check, for a refusal
  const auto threads = std::ranges::find(arguments, "-j");
  if (threads != arguments.end()) {
    const bool given = threads + 1 != arguments.end();
    set_threads(
        static_cast<int>(count("-j", "threads", most_threads, given ? &threads[1] : nullptr)));
    arguments.erase(threads, threads + 2);
    first_other = "-j";
  }
  Options options;
  bool samples_given = false;
  for (std::size_t a = 0; a < arguments.size(); ++a) {
    const std::string& argument = arguments[a];
    if (argument == "--help") {
      std::fputs(usage, stdout);
      std::exit(0);
    }
    if (argument == "--search") {
      if (a > 0) {
        refuse("--search takes no pattern or option but -j, not " + arguments[0]);
      }
      options.search = search_of({arguments.begin() + 1, arguments.end()});
      return options;
    }
    if (argument == "--check") {
      options.check = true;
      continue;
    }
    if (first_other.empty()) {
      first_other = argument;
    }
    if (argument == "-j") {
      refuse("-j is given twice");
    } else if (argument == "--samples" || argument.starts_with("--samples=")) {
      if (samples_given) {
        refuse("--samples is given twice");
      }
      const std::string value =
          argument == "--samples" ? "" : argument.substr(argument.find('=') + 1);
      options.samples =
          count("--samples", "samples", most_samples, argument == "--samples" ? nullptr : &value);
      samples_given = true;
    } else if (argument == "--exhaustive") {
      options.exhaustive = true;
    } else if (argument == "--report") {
      options.report = true;
    } else if (argument.starts_with("-")) {
      refuse("no option " + argument + "; --help lists them");
    } else if (!options.pattern.empty()) {
      refuse("takes one pattern, not also " + argument);
    } else {
      options.pattern = argument;
    }
  }
  if (options.check && !first_other.empty()) {
    refuse("--check measures nothing, and takes no pattern or other option, not " + first_other);
  }
  try {
    if (!options.check && measured_operations(options.pattern).empty()) {
      refuse("no operation matches " + options.pattern);
    }
  } catch (const std::regex_error& error) {
    refuse("the pattern " + options.pattern + " is not a regular expression: " + error.what());
  }
  return options;
}

int run(const std::vector<std::string>& arguments) {
  const Options options = options_of(arguments);
  if (options.search) {
    return run_search(*options.search);
  }
  if (options.check) {
    return check_report();
  }
  const std::string& pattern = options.pattern;
  const long samples = options.samples;
  const bool exhaustive = options.exhaustive;
  const bool report = options.report;
  std::vector<Measurement> measurements;
  for (const Operation* op : measured_operations(pattern)) {
    measurements.push_back({op, std::vector<Worst>(op->claims.size())});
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
      std::fprintf(stderr, "accuracy: %s\n", error.what());
      return 2;
    }
    if (findings.samples != std::to_string(samples)) {
      std::fprintf(stderr,
                   "accuracy: %s took %s samples: run with --samples=%s, or measure every row\n",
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
