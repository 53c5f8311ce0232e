/*
 * Turns timings into the figures of the performance tables, writes those tables and reads them
 * back. results_of takes the figures from fresh timings and read_results from the printed text;
 * both fill a Speeds, rows first, and then call take_means. The shown tiers' means therefore come
 * from the rounded rows either way, so that tables read back give the means they were written
 * with. read_results depends on the headings, column counts and names that write_tables lays down,
 * so the two must change together.
 */
#include "results.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "support/catalogue.h"
#include "support/library.h"
#include "support/prose.h"

namespace quib::test {
namespace {

// As the tables print it: to two decimals.
double printed(double figure) { return std::round(figure * 100) / 100; }

const std::string table_head =
    "| function | libm, ns | `j3`, ns | `j1` speed-up | `j3` speed-up | `j1` wide | `j3` wide "
    "|\n|---|--:|--:|--:|--:|--:|--:|\n";

// A figure as the tables print it, or NaN.
double figure_of(const std::string& cell) {
  std::size_t used = 0;
  try {
    const double figure = std::stod(cell, &used);
    // stod stops at the first character it cannot use, so "1.5x" would pass as 1.5 without this
    // test.
    return used == cell.size() ? figure : NAN;
  } catch (const std::logic_error&) {
    return NAN;
  }
}

// The timed regions of a row: the ordinary arguments, then each that has a name.
std::vector<std::string> timed_regions(const Operation& op) {
  std::vector<std::string> names = {""};
  for (const Region& region : op.regions) {
    if (!region.name.empty()) {
      names.push_back(region.name);
    }
  }
  return names;
}

// Replaces whatever mean a shown tier had, so the rows must be complete before the call.
void take_means(Speeds& results) {
  for (std::size_t tier = 0; tier < shown_tiers.size(); ++tier) {
    for (const bool is_float : {true, false}) {
      std::vector<double> speedups;
      for (const Result& row : results.rows) {
        if (row.op->is_float() == is_float && is_elementary(*row.op, row.region)) {
          speedups.push_back(row.speedup[tier]);
        }
      }
      results.means[shown_tiers[tier]][is_float ? 0 : 1] = mean_speedup(speedups);
    }
  }
}

}  // namespace

std::string Result::name() const {
  return op->label() + (region.empty() ? "" : " (" + region + ")");
}

bool is_elementary(const Operation& op, const std::string& region) {
  return !op.native && region.empty() &&
         std::any_of(catalogue().begin(), catalogue().end(),
                     [&](const Operation& other) { return other.native && other.name == op.name; });
}

double mean_speedup(const std::vector<double>& speedups) {
  // Summing logarithms makes the mean geometric: 2 and 8 give exp((ln 2 + ln 8) / 2) = 4. An empty
  // list gives 0 / 0, and so NaN.
  double sum = 0;
  for (const double speedup : speedups) {
    sum += std::log(speedup);
  }
  return printed(std::exp(sum / static_cast<double>(speedups.size())));
}

Speeds results_of(const std::vector<Timing>& timings) {
  // Needs a timing of that name and tier to be present, so j3 timings must come with their j1
  // twins.
  const auto find = [&](const Timing& like, const std::string& tier) -> const Timing& {
    return *std::find_if(timings.begin(), timings.end(),
                         [&](const Timing& t) { return t.name == like.name && t.tier == tier; });
  };
  Speeds results;
  for (const Timing& j3 : timings) {
    if (j3.tier != "j3") {
      continue;
    }
    const std::string label = j3.op->label();
    // Takes off the label, the " (" and the closing ")": of "asinh_native (above 1)" that leaves 7
    // characters from position 14, "above 1".
    const std::string region =
        j3.name == label ? "" : j3.name.substr(label.size() + 2, j3.name.size() - label.size() - 3);
    const Timing& j1 = find(j3, "j1");
    results.rows.push_back({j3.op,
                            region,
                            printed(j3.libm),
                            printed(j3.basic()),
                            {printed(j1.speedup()), printed(j3.speedup())},
                            {printed(j1.wide_cost()), printed(j3.wide_cost())}});
  }
  take_means(results);
  // A tier that the tables do not show has its mean from its own timings, rounded as those of
  // the others.
  for (const std::string& tier : all_tiers) {
    if (std::find(shown_tiers.begin(), shown_tiers.end(), tier) != shown_tiers.end()) {
      continue;
    }
    for (const bool is_float : {true, false}) {
      std::vector<double> speedups;
      for (const Timing& t : timings) {
        // A timing's name equals the label just for the ordinary arguments, hence the empty
        // region.
        if (t.tier == tier && t.op->is_float() == is_float && t.name == t.op->label() &&
            is_elementary(*t.op, "")) {
          speedups.push_back(printed(t.speedup()));
        }
      }
      results.means[tier][is_float ? 0 : 1] = mean_speedup(speedups);
    }
  }
  return results;
}

Speeds read_results(const std::string& tables, std::vector<std::string>& problems) {
  Speeds results;
  std::istringstream in(tables);
  std::string family;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("### ")) {
      family = line.substr(4);
      continue;
    }
    if (!line.starts_with("| ")) {
      continue;
    }
    const std::vector<std::string> cells = table_cells(line);
    // The means stand before the first family heading, while family is still empty. The header's
    // "tier" has four characters too, and the opening backquote tells a real tier's cell from it.
    if (cells.size() == 3 && cells[0].size() == 4 && cells[0].front() == '`' && family.empty()) {
      const std::string tier = cells[0].substr(1, 2);
      results.means[tier] = {figure_of(cells[1]), figure_of(cells[2])};
      continue;
    }
    // A catalogue row with the wrong number of cells is skipped here, and the loop over the
    // catalogue then finds it without figures.
    if (cells.size() != 7 || cells[0] == "function" || family.empty()) {
      continue;
    }
    std::array<double, 6> figures{};
    for (std::size_t i = 0; i < figures.size(); ++i) {
      figures[i] = figure_of(cells[i + 1]);
    }
    const std::string& name = cells[0];
    // Undoes Result::name. Without a bracket, npos makes substr take the whole cell as the label.
    const std::size_t bracket = name.find(" (");
    const std::string label = name.substr(0, bracket);
    const std::string region =
        bracket == std::string::npos ? "" : name.substr(bracket + 2, name.size() - bracket - 3);
    const auto op = std::find_if(catalogue().begin(), catalogue().end(), [&](const Operation& o) {
      return o.family == family && o.label() == label;
    });
    // An unknown operation gets no regions, so the search below fails and op is not dereferenced
    // past the end.
    const auto regions = op == catalogue().end() ? std::vector<std::string>{} : timed_regions(*op);
    // The test !(f > 0) holds for NaN as well, so an unreadable cell is caught along with zero and
    // negative ones.
    if (std::find(regions.begin(), regions.end(), region) == regions.end() ||
        std::any_of(figures.begin(), figures.end(), [](double f) { return !(f > 0); })) {
      problems.push_back("docs/performance.md's table of " + family +
                         " has a line that is no timed row: ");
      problems.back() += line;
      continue;
    }
    // The row keeps a pointer into the catalogue, and the loop below compares that address, not
    // the label.
    results.rows.push_back(
        {&*op, region, figures[0], figures[1], {figures[2], figures[3]}, {figures[4], figures[5]}});
  }

  for (const Operation& op : catalogue()) {
    if (op.family == probe_family) {
      continue;
    }
    for (const std::string& region : timed_regions(op)) {
      if (std::none_of(results.rows.begin(), results.rows.end(),
                       [&](const Result& row) { return row.op == &op && row.region == region; })) {
        problems.push_back("docs/performance.md has no figures for " +
                           Result{&op, region, 0, 0, {}, {}}.name() +
                           ": time it with ./dev bench --report");
      }
    }
  }
  take_means(results);
  for (const std::string& tier : all_tiers) {
    if (!results.means.contains(tier)) {
      problems.push_back("docs/performance.md gives no mean for " + tier);
    }
  }
  return results;
}

void write_tables(std::ostream& out, const Speeds& results) {
  out << std::fixed << std::setprecision(2) << "\n## Results\n\n"
      << "Times the scalar libm, as the geometric mean over the elementary functions:\n\n"
      << "| tier | `float4` | `double2` |\n|---|---|---|\n";
  for (const auto& [tier, means] : results.means) {
    out << "| `" << tier << "` | " << means[0] << " | " << means[1] << " |\n";
  }
  std::string family;
  for (const Result& row : results.rows) {
    // exchange returns the family before and stores the new one, so a heading opens at each
    // change. Rows of one family must stand together, or its heading would be repeated.
    if (std::exchange(family, row.op->family) != row.op->family) {
      out << "\n### " << family << "\n\n" << table_head;
    }
    out << "| " << row.name() << " | " << row.libm << " | " << row.j3 << " | " << row.speedup[0]
        << " | " << row.speedup[1] << " | " << row.wide[0] << " | " << row.wide[1] << " |\n";
  }
}

}  // namespace quib::test
