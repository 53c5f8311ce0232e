#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "support/catalogue.h"
#include "support/library.h"
#include "support/prose.h"

namespace quib::test {
namespace {

using Rows = std::vector<Row>;

constexpr const char* general_title = "## The general grade";
constexpr const char* native_title = "## The native grade";
constexpr const char* exhaustive_list = "Exact, or correctly rounded, on all 2^32 arguments:";
constexpr const char* sampled_list = "The same on every sample:";
constexpr const char* further_claims =
    "Some also keep a further tested bound, within a range of their arguments:";

bool is_exact(const Operation& op) { return op.claims[0].bound.unit == Bound::Unit::exact; }

// The claims whose figures the report shows: all but those of a row in the lists of exact ones.
std::size_t shown_claims(const Operation& op) {
  return op.native || !is_exact(op) ? op.claims.size() : 1;
}

std::string name_of(const Operation& op) {
  return "`" + op.name + "` | " + (op.is_float() ? "float" : "double");
}

// "`0x3f7deb0f`, `0x45f577e5`"
std::string lane_text(const Operation& op, const Arguments& lane) {
  std::string text;
  for (std::size_t i = 0; i < op.arguments.size(); ++i) {
    text += (i == 0 ? "`" : ", `") + to_hex(op.arguments[i], lane[i]) + "`";
  }
  return text;
}

// Where the error was found; nowhere where there was none.
std::string arguments_of(const Operation& op, const Worst& worst) {
  return worst.error > 0 ? lane_text(op, worst.lane) : "";
}

std::string escape_bars(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    escaped += c == '|' ? "\\|" : std::string(1, c);
  }
  return escaped;
}

// "5.5 ulp", "2^-12 relative" or "2^-11.2 relative": a bound in ulp as it is, another rounded
// up, so that it promises no more than the tests check.
std::string bound_text(Bound bound) {
  char text[48];
  if (bound.unit == Bound::Unit::exact) {
    return "exact";
  }
  if (bound.unit == Bound::Unit::ulp) {
    return double_text(bound.limit) + " ulp";
  }
  int exponent = 0;
  if (std::frexp(bound.limit, &exponent) != 0.5) {
    return error_text(bound.unit, bound.limit);
  }
  std::snprintf(text, sizeof text, "2^%d %s", exponent - 1,
                bound.unit == Bound::Unit::relative ? "relative" : "absolute");
  return text;
}

// A claim as a sentence says it: "4 ulp for |x| < 28.56".
std::string claim_words(const Operation& op, std::size_t c) {
  const Claim& claim = op.claims[c];
  return bound_text(claim.bound) + (claim.range.empty() ? "" : " for " + claim.range);
}

// The cells of a row that say what is claimed: in the general grade the bound and the limit of
// OpenCL C, or for a further claim its range; in the native grade the bound and the valid range.
std::string claim_text(const Operation& op, std::size_t c) {
  const Claim& claim = op.claims[c];
  if (!op.native) {
    return double_text(claim.bound.limit) + " | " +
           (c == 0 ? op.opencl_limit : escape_bars(claim.range));
  }
  return bound_text(claim.bound) + " | " +
         (claim.range.empty() ? "all arguments" : escape_bars(claim.range));
}

void write_header(std::ostream& out, const std::string& samples) {
  out << "# Accuracy\n\n"
         "Written by `./dev accuracy --exhaustive --report`. Do not edit:\n"
         "`./dev accuracy --check`, which measures nothing, holds each figure to the tested bound\n"
         "beside it, in that bound's unit and at arguments within its range, \"all\" to the\n"
         "functions that `--exhaustive` runs on all 2^32 arguments, the count of samples to the\n"
         "default of `--samples`, and every other line to what the catalogue gives. It cannot\n"
         "tell under which words of a claim a figure was measured.\n\n"
         "Each function was compared with MPFR, or with exact arithmetic, on special values and\n"
      << samples
      << " directed samples, at every width of every tier. Where a table says \"all\", it was\n"
         "also run on all 2^32 arguments, at width 4 on `j1` and `j3`. Arguments are bit "
         "patterns,\n"
         "and a name with `f` after the operation is the `float` function.\n\n"
         "The tested bound is the promise, and the tests fail on any error above it. The largest\n"
         "error is the worst that these samples found. Errors are rounded up: in ulp to a\n"
         "thousandth, otherwise to a tenth in the exponent. A bound in ulp is printed as it is; a\n"
         "relative or absolute one that is not a power of two is rounded up to a tenth in the\n"
         "exponent, so that it promises no more than the tests check.\n\n"
         "An error in ulp is the distance from the exact result in units of the last place of\n"
         "the exact result: 2^(e-23) for `float` and 2^(e-52) for `double`, where 2^e ≤ |exact|\n"
         "< 2^(e+1). Below the normal range e is held at -126 or -1022, so that the ulp of every\n"
         "subnormal is the smallest subnormal, 2^-149 or 2^-1074; above it e is held at 127 or\n"
         "1023, and a result or exact value beyond 2^128 or 2^1024 counts as that power. A zero\n"
         "or infinite exact result must be met exactly, and a zero result must have the exact\n"
         "result's sign. A relative error is the distance over |exact|, an absolute one the\n"
         "distance itself; an infinite exact result must be met exactly, and for a relative\n"
         "error a zero must be met by a zero, of either sign. A NaN is right only where the\n"
         "exact result is one, and must be quiet unless a remark says otherwise. The exact\n"
         "result is taken to 64 bits, from MPFR or from exact arithmetic.\n\n"
         "A decimal limit of a range is the number that it writes, not the nearest `float` or\n"
         "`double`: the range admits exactly the values not beyond it, so `|x| ≤ 87.336541`\n"
         "admits no `float` above 87.336541.\n\n"
         "Some kernels start from the processor's `rcpps` or `rsqrtps` estimate, so their last "
         "bits\n"
         "and largest errors vary a little between processors: \"Where the last bits vary\" "
         "lists\n"
         "them. The tested bounds allow for that.\n";
}

void write_limits_exceeded(std::ostream& out, const Rows& rows) {
  out << "\n## Where the tested bound exceeds a limit of OpenCL C\n\n"
         "The largest error found may still be within the limit.\n\n"
         "| function | type | tested bound | OpenCL C limit | largest error | at |\n"
         "|---|---|---|---|---|---|\n";
  for (const Row& row : rows) {
    if (row.op->bound_exceeds_opencl_limit()) {
      const Figure& figure = row.figures[0];
      out << "| " << name_of(*row.op) << " | " << claim_text(*row.op, 0) << " | " << figure.error
          << " | " << figure.arguments << " |\n";
    }
  }
}

// The first claim of each row, for all arguments, and then in a table of their own the further
// claims, each within a range.
void write_general(std::ostream& out, const Rows& rows) {
  Rows general;
  std::ranges::copy_if(rows, std::back_inserter(general),
                       [](const Row& row) { return !row.op->native && !is_exact(*row.op); });
  const auto write_claims = [&](std::size_t first, std::size_t last) {
    for (const Row& row : general) {
      for (std::size_t c = first; c < std::min(last, row.figures.size()); ++c) {
        const Figure& figure = row.figures[c];
        out << "| " << name_of(*row.op) << " | " << figure.error << " | " << figure.arguments
            << " | " << claim_text(*row.op, c) << " | " << (row.exhaustive ? "all" : "sampled")
            << " |\n";
      }
    }
  };
  out << "\n"
      << general_title
      << "\n\nThe tested bounds hold for all arguments.\n\n"
         "| function | type | largest error | at | tested bound | OpenCL C limit | arguments |\n"
         "|---|---|---|---|---|---|---|\n";
  write_claims(0, 1);
  if (std::ranges::any_of(general, [](const Row& row) { return row.figures.size() > 1; })) {
    out << "\n"
        << further_claims
        << "\n\n"
           "| function | type | largest error | at | tested bound | range | arguments |\n"
           "|---|---|---|---|---|---|---|\n";
    write_claims(1, SIZE_MAX);
  }
}

void write_exact(std::ostream& out, const Rows& rows) {
  for (const bool exhaustive : {true, false}) {
    out << "\n" << (exhaustive ? exhaustive_list : sampled_list) << "\n";
    const char* separator = "\n";
    for (const Row& row : rows) {
      if (!row.op->native && is_exact(*row.op) && row.exhaustive == exhaustive) {
        out << std::exchange(separator, ", ") << "`" << row.op->label() << "`";
      }
    }
    out << ".\n";
  }
}

void write_native(std::ostream& out, const Rows& rows) {
  out << "\n"
      << native_title
      << "\n\n"
         "OpenCL C sets no limit. The tested bound holds for every argument in the valid range,\n"
         "and the range is exactly the arguments that the tests check the bound on. Outside its\n"
         "range a native function returns whatever its arithmetic yields, which may be a finite\n"
         "number of any size.\n\n"
         "| function | type | largest error | at | tested bound | valid range |\n"
         "|---|---|---|---|---|---|\n";
  for (const Row& row : rows) {
    for (std::size_t c = 0; row.op->native && c < row.figures.size(); ++c) {
      const Figure& figure = row.figures[c];
      out << "| " << name_of(*row.op) << " | " << figure.error << " | " << figure.arguments << " | "
          << claim_text(*row.op, c) << " |\n";
    }
  }
}

// Each remark once, after all the functions that it is about.
void write_remarks(std::ostream& out, const Rows& rows) {
  std::vector<std::string> remarks;
  std::map<std::string, std::string> subjects;
  for (const Row& row : rows) {
    if (const std::string& remark = row.op->remark; !remark.empty()) {
      if (!subjects.contains(remark)) {
        remarks.push_back(remark);
      }
      subjects[remark] += (subjects[remark].empty() ? "`" : ", `") + row.op->label() + "`";
    }
  }
  out << "\n## What may surprise\n\n";
  for (const std::string& remark : remarks) {
    out << "- " << subjects[remark] << ": " << remark << "\n";
  }
}

// Each variation once, after all the functions that it is about. Its words come from its kind and
// scope, and a row's reason; the intro says what the test of them compares.
void write_variations(std::ostream& out, const Rows& rows) {
  std::vector<std::string> texts;
  std::map<std::string, std::string> subjects;
  for (const Row& row : rows) {
    for (const Variation& variation : row.op->variations) {
      const std::string text = variation.text(*row.op);
      if (!subjects.contains(text)) {
        texts.push_back(text);
      }
      subjects[text] += (subjects[text].empty() ? "`" : ", `") + row.op->label() + "`";
    }
  }
  out << "\n## Where the last bits vary\n\n"
         "On one processor every export of a function gives the same bits as every other on the\n"
         "same arguments, NaNs' signs and payloads included, at every width and on every tier,\n"
         "and a lane's result does not depend on the other lanes of its vector, except as listed\n"
         "here. The tests call all 18 exports of each function on the special values of its\n"
         "arguments (4096 of their combinations, drawn at random, where there are more), on\n"
         "random arguments and on random NaNs among ordinary lanes, each lane on copies of\n"
         "itself and among other lanes. They compare every bit of every result, and fail on any\n"
         "difference that this list does not name, and on an entry that does not show at each\n"
         "width and tier that it names. They do not compare the flags raised. Every export keeps\n"
         "the tested bounds, and at each width `j1` and `j2` give the same bits whatever the list\n"
         "says.\n\n";
  for (const std::string& text : texts) {
    out << "- " << subjects[text] << ": " << text << "\n";
  }
}

// The exports that start from the estimate, in groups by their scope: every tier and width first.
void write_estimates(std::ostream& out, const Rows& rows) {
  std::map<std::string, std::string> subjects;
  for (const Row& row : rows) {
    if (const auto& estimate = row.op->estimate) {
      std::string& labels = subjects[estimate->text()];
      labels += (labels.empty() ? "`" : ", `") + row.op->label() + "`";
    }
  }
  out << "\nBetween processors the last bits can differ as well, within the tested bounds, where "
         "a\n"
         "kernel starts from the processor's `rcpps` or `rsqrtps` estimate. These exports do:\n\n";
  for (const auto& [scope, labels] : subjects) {
    out << "- " << capitalized(scope.empty() ? "on every tier and width" : scope) << ": " << labels
        << ".\n";
  }
}

// ---- Reading a written report

// The label that a row of a table names: `atan2` and float, in the native grade, is atan2f_native.
std::string label_of(const std::vector<std::string>& cells, bool native) {
  return cells[0].substr(1, cells[0].size() - 2) + (cells[1] == "float" ? "f" : "") +
         (native ? "_native" : "");
}

// The labels of a list such as "`invf`, `ceilf`."
std::vector<std::string> labels_in(const std::string& line) {
  std::vector<std::string> labels;
  for (std::size_t open = line.find('`'); open != std::string::npos;) {
    const std::size_t close = line.find('`', open + 1);
    if (close == std::string::npos) {
      break;
    }
    labels.push_back(line.substr(open + 1, close - open - 1));
    open = line.find('`', close + 1);
  }
  return labels;
}

// ---- Holding a written figure to its claim

// An error as error_text writes it: its unit, and a number that grows with the error, the ulp or
// the exponent. Nothing where the text is not one.
std::optional<std::pair<Bound::Unit, double>> error_in(const std::string& text) {
  static const std::regex ulp(R"(([0-9]+\.[0-9]{3}) ulp)");
  static const std::regex power(R"(2\^(-?[0-9]+\.[0-9]) (relative|absolute))");
  std::smatch match;
  if (text == "exact") {
    return std::pair(Bound::Unit::exact, 0.0);
  }
  if (std::regex_match(text, match, ulp)) {
    return std::pair(Bound::Unit::ulp, std::stod(match[1]));
  }
  if (std::regex_match(text, match, power)) {
    return std::pair(match[2] == "relative" ? Bound::Unit::relative : Bound::Unit::absolute,
                     std::stod(match[1]));
  }
  return std::nullopt;
}

// The lane of a figure's "at" cell, where that is a bit pattern of each argument as lane_text
// writes them.
std::optional<Arguments> lane_in(const Operation& op, const std::string& text) {
  const std::vector<std::string> patterns = labels_in(text);
  Arguments lane = {};
  for (std::size_t i = 0; i < patterns.size() && i < lane.size(); ++i) {
    lane[i] = std::strtoull(patterns[i].c_str(), nullptr, 16);
  }
  if (patterns.size() != op.arguments.size() || lane_text(op, lane) != text) {
    return std::nullopt;
  }
  return lane;
}

// What a row's figures say that its claims do not allow: an error in another unit than its bound
// or above it, at no lane of the arguments or at one outside the claim's range; and a row said to
// have been run on all 2^32 arguments that --exhaustive does not run so.
std::vector<std::string> faults_of(const Row& row) {
  const Operation& op = *row.op;
  std::vector<std::string> faults;
  for (std::size_t c = 0; c < row.figures.size() && c < op.claims.size(); ++c) {
    const Figure& figure = row.figures[c];
    if (figure.error == "?") {
      continue;  // reported as missing
    }
    const Claim& claim = op.claims[c];
    const std::string subject = op.label() + ": " + figure.error;
    // "wrong" is an infinite error, above every bound.
    const auto error = figure.error == "wrong"
                           ? std::optional(std::pair(claim.bound.unit, HUGE_VAL))
                           : error_in(figure.error);
    const bool exact = error && error->first == Bound::Unit::exact;
    const std::optional<Arguments> lane = lane_in(op, figure.arguments);
    if (!error || (!exact && error->first != claim.bound.unit)) {
      faults.push_back(subject + " is not an error in the unit of its tested bound, " +
                       claim_words(op, c));
    } else if (!exact &&
               error->second > error_in(error_text(claim.bound.unit, claim.bound.limit))->second) {
      faults.push_back(subject + " is above its tested bound, " + claim_words(op, c));
    } else if (exact ? !figure.arguments.empty() : !lane) {
      faults.push_back(subject + " is at \"" + figure.arguments + "\", not at " +
                       (exact ? "no arguments" : "a bit pattern of each argument"));
    } else if (!exact && !claim.covers(*lane)) {
      faults.push_back(subject + " is at " + figure.arguments + ", outside " + claim_words(op, c));
    }
  }
  if (row.exhaustive && !can_exhaust(op)) {
    faults.push_back(op.label() +
                     " is said to have been run on all 2^32 arguments, which --exhaustive does "
                     "only for some functions of one 32-bit argument");
  }
  return faults;
}

// The figures as they stand beside the claims that the catalogue makes now: where the report has
// none, a question mark.
Rows rows_as_written(const Findings& findings, std::vector<std::string>& missing) {
  Rows rows;
  for (const Operation& op : catalogue()) {
    if (op.family == probe_family) {
      continue;
    }
    Row row = {&op, {}};
    if (const auto found = findings.rows.find(op.label()); found != findings.rows.end()) {
      row = found->second;
      row.op = &op;
    }
    for (std::size_t c = row.figures.size(); c < shown_claims(op); ++c) {
      missing.push_back("it has no figure for " + op.label() + " within " + claim_words(op, c));
      row.figures.push_back({"?", "?", ""});
    }
    row.figures.resize(shown_claims(op));
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// A run of lines that the committed report has, from its line `first`, and of those that the
// catalogue gives in their place.
struct Change {
  std::size_t first;
  std::vector<std::string> has;
  std::vector<std::string> gives;

  std::string text() const {
    std::string words = has.empty() ? "after line " + std::to_string(first - 1)
                                    : "line " + std::to_string(first) + " is";
    for (const std::string& line : has) {
      words += "\n    " + line;
    }
    words += gives.empty() ? "\n  which the catalogue does not give"
             : has.empty() ? " the catalogue gives"
                           : "\n  where the catalogue gives";
    for (const std::string& line : gives) {
      words += "\n    " + line;
    }
    return words;
  }
};

// The fewest changes that make one text of lines the other: a longest common subsequence.
std::vector<Change> changes(const std::vector<std::string>& has,
                            const std::vector<std::string>& gives) {
  const std::size_t m = has.size();
  const std::size_t n = gives.size();
  // common[i][j]: the longest common subsequence of has[i..] and gives[j..].
  std::vector<std::vector<std::size_t>> common(m + 1, std::vector<std::size_t>(n + 1));
  for (std::size_t i = m; i-- > 0;) {
    for (std::size_t j = n; j-- > 0;) {
      common[i][j] = has[i] == gives[j] ? common[i + 1][j + 1] + 1
                                        : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  std::vector<Change> found;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < m || j < n) {
    if (i < m && j < n && has[i] == gives[j]) {
      ++i;
      ++j;
      continue;
    }
    Change change = {i + 1, {}, {}};
    while ((i < m || j < n) && !(i < m && j < n && has[i] == gives[j])) {
      if (j == n || (i < m && common[i + 1][j] >= common[i][j + 1])) {
        change.has.push_back(has[i++]);
      } else {
        change.gives.push_back(gives[j++]);
      }
    }
    found.push_back(change);
  }
  return found;
}

}  // namespace

std::string error_text(Bound::Unit unit, double error) {
  char text[48];
  if (error == 0 || std::isinf(error)) {
    return error == 0 ? "exact" : "wrong";
  }
  if (unit == Bound::Unit::ulp) {
    std::snprintf(text, sizeof text, "%.3f ulp", std::ceil(error * 1000) / 1000);
  } else {
    std::snprintf(text, sizeof text, "2^%.1f %s", std::ceil(std::log2(error) * 10) / 10,
                  unit == Bound::Unit::relative ? "relative" : "absolute");
  }
  return text;
}

Findings read_findings(std::istream& report) {
  static const std::regex samples(R"((\S+) directed samples)");
  Findings findings;
  std::string section;
  std::string list;
  for (std::string line; std::getline(report, line);) {
    std::smatch match;
    if (findings.samples.empty() && std::regex_search(line, match, samples)) {
      findings.samples = match[1];
    }
    if (line.starts_with("## ")) {
      section = line;
    }
    if (line == exhaustive_list || line == sampled_list) {
      list = line;
    } else if (!list.empty() && line.starts_with("`")) {
      for (const std::string& label : labels_in(line)) {
        findings.rows[label] = {nullptr, {{"exact", "", ""}}, list == exhaustive_list};
      }
      list.clear();
    }
    const bool native = section == native_title;
    if (line.starts_with("| `") && (native || section == general_title)) {
      const std::vector<std::string> cells = table_cells(line);
      if (cells.size() < 6) {
        throw std::runtime_error("docs/accuracy.md: a row with too few cells: " + line);
      }
      Row& row = findings.rows[label_of(cells, native)];
      row.figures.push_back({cells[2], cells[3], cells[4] + " | " + cells[5]});
      row.exhaustive = !native && cells.back() == "all";
    }
  }
  return findings;
}

Rows rows_of(const std::vector<Measurement>& measurements, const Findings& findings) {
  Rows rows;
  for (const Operation& op : catalogue()) {
    if (op.family == probe_family) {
      continue;
    }
    const auto measured = std::ranges::find(measurements, &op, &Measurement::op);
    if (measured != measurements.end()) {
      Row row = {&op, {}, measured->exhaustive};
      for (std::size_t c = 0; c < shown_claims(op); ++c) {
        const Worst& worst = measured->worst[c];
        row.figures.push_back({error_text(op.claims[c].bound.unit, worst.error),
                               arguments_of(op, worst), claim_text(op, c)});
      }
      rows.push_back(row);
      continue;
    }
    const auto found = findings.rows.find(op.label());
    const std::size_t kept = found == findings.rows.end() ? 0 : found->second.figures.size();
    for (std::size_t c = 0; c < shown_claims(op); ++c) {
      const Figure* figure = c < kept ? &found->second.figures[c] : nullptr;
      const bool same = figure != nullptr && (is_exact(op) ? figure->error == "exact"
                                                           : figure->claim == claim_text(op, c));
      if (!same) {
        throw std::runtime_error("docs/accuracy.md has no figure for " + op.label() + " within " +
                                 claim_words(op, c) + ": measure it too");
      }
    }
    rows.push_back(found->second);
    rows.back().op = &op;
    rows.back().figures.resize(shown_claims(op));
    if (const std::vector<std::string> faults = faults_of(rows.back()); !faults.empty()) {
      throw std::runtime_error("docs/accuracy.md: " + faults[0] + ": measure it again");
    }
  }
  return rows;
}

void write_report(std::ostream& out, const Rows& rows, const std::string& samples) {
  write_header(out, samples);
  write_limits_exceeded(out, rows);
  write_remarks(out, rows);
  write_variations(out, rows);
  write_estimates(out, rows);
  write_general(out, rows);
  write_exact(out, rows);
  write_native(out, rows);
}

std::vector<std::string> differences(std::istream& committed) {
  const std::string text(std::istreambuf_iterator<char>(committed), {});
  std::istringstream in(text);
  std::vector<std::string> found;
  const Findings findings = read_findings(in);
  if (findings.samples.empty()) {
    found.emplace_back("it does not say how many samples were taken");
  } else if (findings.samples != std::to_string(default_samples)) {
    found.push_back("it took " + findings.samples + " samples, not the default " +
                    std::to_string(default_samples));
  }
  const Rows rows = rows_as_written(findings, found);
  for (const Row& row : rows) {
    std::ranges::copy(faults_of(row), std::back_inserter(found));
  }
  std::ostringstream out;
  write_report(out, rows, findings.samples);

  for (const Change& change : changes(lines_of(text), lines_of(out.str()))) {
    found.push_back(change.text());
  }
  return found;
}

}  // namespace quib::test
