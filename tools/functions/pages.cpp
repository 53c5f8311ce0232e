// Each fact of the catalogue that a page states is built here as the passage that states it, and
// the page must say that passage word for word, wherever its lines break. A change to the
// catalogue then fails the check until the pages say what it now gives.
#include "pages.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "support/catalogue.h"
#include "support/library.h"
#include "support/machine.h"
#include "support/placement.h"
#include "support/prose.h"

namespace quib::test {
namespace {

const std::string readme = QUIB_PROJECT_FOLDER "/README.md";
const std::string conventions = QUIB_PROJECT_FOLDER "/docs/calling-conventions.md";
const std::string adding = QUIB_PROJECT_FOLDER "/docs/adding-an-operation.md";

std::vector<const Operation*> rows() {
  std::vector<const Operation*> rows;
  for (const Operation& op : catalogue()) {
    if (op.family != probe_family) {
      rows.push_back(&op);
    }
  }
  return rows;
}

void add_once(std::vector<std::string>& items, const std::string& item) {
  if (std::ranges::find(items, item) == items.end()) {
    items.push_back(item);
  }
}

// The names of the rows that `keep` takes, each once, in the catalogue's order.
std::vector<std::string> names_of(auto keep) {
  std::vector<std::string> names;
  for (const Operation* op : rows()) {
    if (keep(*op)) {
      add_once(names, op->name);
    }
  }
  return names;
}

// "`inv` and `div`"
std::string in_code(const std::vector<std::string>& names) {
  return listed(names, [](const std::string& name) { return "`" + name + "`"; });
}

std::vector<std::string> counts() {
  constexpr const char* numbers[] = {"no", "one", "two", "three", "four"};
  const std::string widths = listed(all_widths, [](int width) { return std::to_string(width); });
  return {std::to_string(names_of([](const Operation&) { return true; }).size()) +
              " operations, for `float` and `double`, at the vector widths " + widths,
          std::string(numbers[all_tiers.size()]) + " shared libraries of " +
              std::to_string(rows().size() * all_widths.size()) + " pure functions each"};
}

// ---- The README's table of src/

// The folder of each family's kernels, in the order of the table.
struct Folder {
  std::string path;  // in src/
  std::vector<std::string> families;
};
const std::vector<Folder> folders = {
    {"frame/roots", {"division", "roots"}},
    {"exp", {"exp"}},
    {"log", {"log"}},
    {"pow", {"pow"}},
    {"sincos", {"sincos"}},
    {"tan", {"tan"}},
    {"asin", {"asin"}},
    {"atan", {"atan"}},
    {"special/erf", {"erf"}},
    {"special/gamma", {"gamma"}},
    {"rounding", {"rounding"}},
    {"convert", {"convert"}},
};
const std::string conversion_family = "convert";
const std::string rounding_family = "rounding";

// The types and the modes that the names of the conversions combine, each in the order of its
// first use. Every type must come in every mode, both from and to floating point, and with and
// without saturation; so the table's two patterns name the conversions, and no more.
struct Conversions {
  std::vector<std::string> types;
  std::vector<std::string> modes;
  std::vector<std::string> faults;
};

Conversions conversions() {
  const std::regex from_floating("cvtfpto([iu](?:32|64))(rtn|down|up|rtz)(sat|nosat)");
  const std::regex to_floating("cvt([iu](?:32|64))tofp(rtn|down|up|rtz)");
  const auto names = names_of([](const Operation& op) { return op.family == conversion_family; });
  Conversions found;
  for (const std::string& name : names) {
    std::smatch match;
    if (std::regex_match(name, match, from_floating) ||
        std::regex_match(name, match, to_floating)) {
      add_once(found.types, match[1]);
      add_once(found.modes, match[2]);
    } else {
      found.faults.push_back("the README's patterns of conversions do not name " + name);
    }
  }
  if (names.size() != 3 * found.types.size() * found.modes.size()) {
    found.faults.emplace_back("the conversions are not every type in every mode");
  }
  return found;
}

std::vector<std::string> source_table(std::vector<std::string>& faults) {
  std::ostringstream table;
  table << "| `src/` | operations | native grade |\n|---|---|---|\n";
  for (const Folder& folder : folders) {
    if (!std::filesystem::is_directory(QUIB_PROJECT_FOLDER "/src/" + folder.path)) {
      faults.push_back("the README's table names src/" + folder.path + ", which is no folder");
    }
    const auto in_folder = [&folder](const Operation& op) {
      return std::ranges::find(folder.families, op.family) != folder.families.end();
    };
    table << "| `" << folder.path << "` |";
    if (folder.families == std::vector{conversion_family}) {
      table << " `cvtfpto<type><mode><sat or nosat>` and `cvt<type>tofp<mode>`";
    } else {
      for (const std::string& name : names_of(in_folder)) {
        table << " `" << name << "`";
      }
    }
    const bool native =
        !names_of([&](const Operation& op) { return in_folder(op) && op.native; }).empty();
    table << " | " << (native ? "yes" : "") << " |\n";
  }
  for (const Operation* op : rows()) {
    if (std::ranges::none_of(folders, [op](const Folder& folder) {
          return std::ranges::find(folder.families, op->family) != folder.families.end();
        })) {
      faults.push_back("the README's table of src/ has no folder for the family " + op->family);
      break;
    }
  }
  const Conversions found = conversions();
  faults.insert(faults.end(), found.faults.begin(), found.faults.end());
  return {table.str(), "The types of a conversion are " + in_code(found.types) + ". Its modes " +
                           in_code(found.modes)};
}

// ---- The README on the grades

bool in_bits(Bound bound) {
  return bound.unit == Bound::Unit::relative || bound.unit == Bound::Unit::absolute;
}

// The whole bits that a relative or absolute bound keeps: 2^-12.7 keeps 12.
int good_bits(Bound bound) { return static_cast<int>(std::floor(-std::log2(bound.limit))); }

// The least and the most good bits of the natives' first claims, in each precision; the rows whose
// later claim, over a wider range, keeps fewer; and the widest bound in ulp of the others.
std::string native_summary(std::vector<std::string>& faults) {
  int least[2] = {INT_MAX, INT_MAX};
  int most[2] = {0, 0};
  int kept_in_bits = 0;
  int others = 0;
  double widest_ulps = 0;
  std::vector<std::string> weaker;
  int weaker_bits = -1;
  std::string narrower;  // the condition of the first claim that the later one drops
  for (const Operation* op : rows()) {
    if (!op->native) {
      continue;
    }
    const Claim& first = op->claims[0];
    const int precision = op->is_float() ? 0 : 1;
    if (in_bits(first.bound)) {
      ++kept_in_bits;
      least[precision] = std::min(least[precision], good_bits(first.bound));
      most[precision] = std::max(most[precision], good_bits(first.bound));
    } else {
      ++others;
    }
    for (const Claim& claim : op->claims) {
      if (claim.bound.unit == Bound::Unit::ulp) {
        widest_ulps = std::max(widest_ulps, claim.bound.limit);
      }
      if (&claim == &first || !in_bits(claim.bound) || !in_bits(first.bound) ||
          good_bits(claim.bound) >= good_bits(first.bound)) {
        continue;
      }
      const std::string condition =
          first.range.substr(std::min(first.range.size(), claim.range.size() + 2));
      if (precision == 0 || !first.range.starts_with(claim.range + ", ") ||
          (!narrower.empty() && condition != narrower) ||
          (weaker_bits >= 0 && good_bits(claim.bound) != weaker_bits)) {
        faults.push_back("the README's summary of the native grade has no words for " +
                         op->label() + "'s bound of " + claim.range);
        continue;
      }
      narrower = condition;
      weaker_bits = good_bits(claim.bound);
      add_once(weaker, op->name);
    }
  }
  std::string text = std::string(kept_in_bits > others ? "Most" : "Some") +
                     " native functions keep " + std::to_string(least[0]) + " to " +
                     std::to_string(most[0]) + " good bits in `float` and " +
                     std::to_string(least[1]) + " or more in `double`";
  if (!weaker.empty()) {
    text += " (" + std::to_string(weaker_bits) + " in " + in_code(weaker) + " outside " + narrower +
            ")";
  }
  return text + "; the others are within " + double_text(widest_ulps) + " ulp.";
}

// The rounding functions and the conversions are exact, and which general rows have a tested
// bound above OpenCL C's limit, and by how much at most.
std::string general_summary() {
  std::vector<std::string> inexact;
  std::vector<std::string> over[2];
  double excess = 0;
  for (const Operation* op : rows()) {
    if (op->native) {
      continue;
    }
    if ((op->family == rounding_family || op->family == conversion_family) &&
        op->claims[0].bound.unit != Bound::Unit::exact) {
      inexact.push_back(op->label());
    }
    if (op->bound_exceeds_opencl_limit()) {
      over[op->is_float() ? 0 : 1].push_back(op->name);
      excess = std::max(excess, op->claims[0].bound.limit - std::atof(op->opencl_limit.c_str()));
    }
  }
  std::string text = "The rounding functions and conversions are exact";
  if (!inexact.empty()) {
    text += ", except " + in_code(inexact) + ",";
  }
  text += " (`mad` rounds twice). The rest of the general grade is within OpenCL C's limits";
  std::string groups;
  for (const int precision : {0, 1}) {
    if (!over[precision].empty()) {
      groups += (groups.empty() ? "of `" : " and of `") +
                std::string(precision == 0 ? "float" : "double") + "` " + in_code(over[precision]);
    }
  }
  if (!groups.empty()) {
    text += ", except that the tested bounds " + groups + " exceed theirs by at most " +
            (excess == 1 ? "an" : double_text(excess)) + " ulp";
  }
  return text;
}

// ---- The README's ways in which the last bits vary

// Each variation of the catalogue falls under one of the README's sentences, which names its
// functions: a kernel of its own on j3; another NaN, or other bits outside the range, on j3; a lane
// that depends on the others; a kernel of its own at some widths, in the variation's own words;
// and another NaN with the width or the other lanes.
std::vector<std::string> variation_facts(std::vector<std::string>& faults) {
  using Kind = Variation::Kind;
  const std::vector<std::string> only_j3 = {"j3"};
  std::vector<std::string> own_on_j3;
  std::vector<std::string> other_bits_on_j3;
  std::vector<std::string> other_lanes;
  std::vector<std::string> other_nans;
  std::vector<std::pair<std::string, std::vector<const Operation*>>> own_at_widths;
  for (const Operation* op : rows()) {
    for (const Variation& variation : op->variations) {
      const bool on_j3 = variation.tiers == only_j3;
      const bool on_all = variation.tiers == all_tiers;
      if (variation.kind == Kind::own_kernel && on_j3) {
        add_once(own_on_j3, op->name);
      } else if (variation.kind != Kind::own_kernel && variation.kind != Kind::other_lanes &&
                 on_j3) {
        add_once(other_bits_on_j3, op->name);
      } else if (variation.kind == Kind::other_lanes && !variation.nan) {
        add_once(other_lanes, op->name);
      } else if (variation.kind == Kind::other_lanes ||
                 ((variation.kind == Kind::either_nan_sign || variation.kind == Kind::either_nan) &&
                  on_all)) {
        add_once(other_nans, op->name);
      } else if (variation.kind == Kind::own_kernel && on_all) {
        // "at widths 1, 8 and 16, four lanes share one division, ..."
        const std::string words =
            scope_text({variation.tiers, variation.widths}) + ", " + variation.reason;
        const auto known =
            std::ranges::find(own_at_widths, words, &decltype(own_at_widths)::value_type::first);
        if (known == own_at_widths.end()) {
          own_at_widths.push_back({words, {op}});
        } else {
          known->second.push_back(op);
        }
      } else {
        faults.push_back("the README's ways in which the last bits vary do not cover " +
                         op->label() + "'s: " + variation.text(*op));
      }
    }
  }
  std::erase_if(other_nans, [&](const std::string& name) {
    return std::ranges::find(other_lanes, name) != other_lanes.end();
  });
  std::vector<std::string> facts = {
      "`j3` has kernels of its own for " + in_code(own_on_j3) + ", at every width or at one",
      "in " + in_code(other_bits_on_j3) + " another NaN, or other bits outside the valid range",
      "In " + in_code(other_lanes) + " a lane's bits can depend on the other lanes of its vector",
      "In " + in_code(other_nans) + " only which NaN comes out varies",
  };
  // "In native `double` `inv` and `div`, at widths 1, 8 and 16, four lanes share ..."
  for (const auto& [text, ops] : own_at_widths) {
    std::vector<std::string> names;
    for (const Operation* op : ops) {
      add_once(names, op->name);
    }
    const bool all_native = std::ranges::all_of(ops, &Operation::native);
    const bool all_float = std::ranges::all_of(ops, &Operation::is_float);
    const bool all_double = std::ranges::none_of(ops, &Operation::is_float);
    facts.push_back("In " + std::string(all_native ? "native " : "") +
                    (all_float    ? "`float` "
                     : all_double ? "`double` "
                                  : "") +
                    in_code(names) + ", " + text);
  }
  return facts;
}

// ---- docs/calling-conventions.md

// Which exports take the memory convention, as the placement by which the tests call them has it.
std::string memory_convention() {
  int in_memory = 0;
  int in_registers = 0;
  int double16 = 0;
  int double16_in_memory = 0;
  int float16_conversions = 0;
  int scalar = 0;
  std::vector<std::string> scalar_conversions;
  std::vector<std::pair<std::string, int>> others;  // each with the number of its grades
  for (const Operation* op : rows()) {
    for (const int width : all_widths) {
      const bool memory = Placement(*op, width).memory_convention;
      (memory ? in_memory : in_registers) += 1;
      if (!op->is_float() && width == 16) {
        ++double16;
        double16_in_memory += memory ? 1 : 0;
      } else if (!memory) {
        continue;
      } else if (width == 1) {
        ++scalar;
        // cvtfptoi64rtnsat: cvtfptoi64
        add_once(scalar_conversions, op->name.substr(0, op->name.find("64") + 2));
      } else if (op->family == conversion_family && op->is_float() && width == 16) {
        ++float16_conversions;
      } else {
        const std::string name = op->name + (op->is_float() ? "f" : "") + std::to_string(width);
        const auto known = std::ranges::find(others, name, &std::pair<std::string, int>::first);
        if (known == others.end()) {
          others.emplace_back(name, 1);
        } else {
          ++known->second;
        }
      }
    }
  }
  std::vector<std::string> other_names;
  bool both_grades = true;
  for (const auto& [name, grades] : others) {
    other_names.push_back(name);
    both_grades = both_grades && grades == 2;
  }
  return "These " + std::to_string(in_memory) + " are: - " +
         (double16_in_memory == double16 ? "all " : "") + std::to_string(double16_in_memory) +
         " exports for `double16`; - the " + std::to_string(float16_conversions) +
         " conversions between `float16` and 64-bit integers; - " + in_code(other_names) +
         (both_grades ? ", in both grades" : "") + "; - the " + std::to_string(scalar) +
         " exports of " + in_code(scalar_conversions) + " at width 1. The other " +
         std::to_string(in_registers) + " use the **register convention**.";
}

// "xmm0-3", "xmm2": the registers that `bytes` from `offset` take, xmm0 to xmm3 counting as 64
// bytes in a row.
std::string registers(int offset, int bytes) {
  const int first = offset / 16;
  const int last = (offset + bytes - 1) / 16;
  return "xmm" + std::to_string(first) + (last > first ? "-" + std::to_string(last) : "");
}

// Where an argument or a result of `bytes` lies, as the page's table says it.
std::string place_text(const Location& at, int bytes) {
  switch (at.in) {
    case Location::In::xmm:
      return registers(at.offset, bytes);
    case Location::In::rax:
      return "EAX";
    case Location::In::stack:
      return at.offset == 0 && bytes <= 8 ? "the first stack slot"
                                          : "stack bytes " + std::to_string(at.offset) + "-" +
                                                std::to_string(at.offset + bytes - 1);
    default:
      throw std::logic_error("a table of the register convention has an export in memory");
  }
}

// A row of the table of the register convention's examples, from the placement by which the tests
// call the export: "| `pown4` | x in xmm0-1, y in xmm2 | xmm0-1 |".
std::string placement_row(const std::string& label, int width) {
  const Operation& op = operation(label);
  const Placement placement(op, width);
  std::string arguments;
  for (std::size_t i = 0; i < op.arguments.size(); ++i) {
    const LaneType type = op.arguments[i];
    const int bytes = width == 1 && !is_floating(type) ? 8 : placement.storage(type);
    const std::string place = place_text(placement.arguments[i], bytes);
    arguments +=
        (i == 0 ? "" : ", ") + (op.arguments.size() == 1 ? place : op.names[i] + " in " + place);
  }
  if (placement.pointer_slot >= 0) {
    arguments += ", " + op.names.back() + " at byte " + std::to_string(placement.pointer_slot);
  }
  const std::string symbol = op.name + (op.is_float() ? "f" : "") + std::to_string(width);
  return "| `" + symbol + "` | " + arguments + " | " +
         place_text(placement.results[0], placement.storage(op.results[0])) + " |";
}

// The page's examples of the register convention, its table of where `sincosreg` returns its two
// results, and its table of storage sizes.
std::vector<std::string> placements() {
  std::vector<std::string> rows = {
      placement_row("divf", 16),          placement_row("fma", 3),
      placement_row("pown", 4),           placement_row("ldexpf", 1),
      placement_row("remquo", 8),         placement_row("cvti32tofprtn", 1),
      placement_row("cvti64tofprtnf", 1), placement_row("cvtfptoi32rtzsat", 8),
  };
  // "| 8 | the sine in xmm0-1, the cosine in xmm2-3 | the sine in buffer bytes 0-63, the cosine in
  // 64-127 |", for the widths of more than one lane; widths alike share a row, as "3, 4".
  std::vector<std::pair<std::string, std::string>> pairs;  // widths, then the other cells
  for (const int width : all_widths) {
    if (width == 1) {
      continue;
    }
    std::string cells;
    for (const char* label : {"sincosregf", "sincosreg"}) {
      const Operation& op = operation(label);
      const Placement placement(op, width);
      const int bytes = placement.storage(op.results[0]);
      const auto span = [&](const Location& at) {
        return std::to_string(at.offset) + "-" + std::to_string(at.offset + bytes - 1);
      };
      const Location sine = placement.results[0];
      const Location cosine = placement.results[1];
      cells += sine.in == Location::In::xmm
                   ? " the sine in " + registers(sine.offset, bytes) + ", the cosine in " +
                         registers(cosine.offset, bytes) + " |"
                   : " the sine in buffer bytes " + span(sine) + ", the cosine in " + span(cosine) +
                         " |";
    }
    if (!pairs.empty() && pairs.back().second == cells) {
      pairs.back().first += ", " + std::to_string(width);
    } else {
      pairs.emplace_back(std::to_string(width), cells);
    }
  }
  for (const auto& [widths, cells] : pairs) {
    std::string row = "| ";
    rows.push_back(row.append(widths).append(" |").append(cells));
  }
  const Operation& any = operation("expf");
  for (const auto& [size, types] :
       {std::pair{4, "`float`, `int`, `uint`"}, std::pair{8, "`double`, `long`, `ulong`"}}) {
    std::string row = std::string("| ") + types + " |";
    for (const int width : all_widths) {
      row += " " + std::to_string(size * Placement(any, width).lanes) + " |";
    }
    rows.push_back(row);
  }
  return rows;
}

// ---- docs/adding-an-operation.md

// The page's kernel is an abridgement of exp/exp.cpp: each of its lines, but for "...", is a line
// of the source.
std::vector<std::string> unabridged_lines() {
  const std::string source_path = QUIB_PROJECT_FOLDER "/src/exp/exp.cpp";
  std::ifstream page(adding);
  std::ifstream source(source_path);
  if (!page || !source) {
    return {"docs/adding-an-operation.md or src/exp/exp.cpp cannot be read"};
  }
  const auto trimmed = [](std::string line) {
    line.erase(0, line.find_first_not_of(' '));
    return line;
  };
  std::vector<std::string> source_lines;
  for (std::string line; std::getline(source, line);) {
    source_lines.push_back(trimmed(line));
  }
  std::vector<std::string> faults;
  bool in_kernel = false;
  bool seen = false;
  for (std::string line; std::getline(page, line);) {
    if (line == "```cpp" && !seen) {
      in_kernel = seen = true;
    } else if (line == "```") {
      in_kernel = false;
    } else if (in_kernel && trimmed(line) != "..." &&
               std::ranges::find(source_lines, trimmed(line)) == source_lines.end()) {
      faults.push_back(
          "docs/adding-an-operation.md's kernel has a line that src/exp/exp.cpp lacks: " +
          trimmed(line));
    }
  }
  if (!seen) {
    faults.emplace_back("docs/adding-an-operation.md has no kernel");
  }
  return faults;
}

void add(std::vector<std::string>& faults, const std::string& path,
         const std::vector<std::string>& passages) {
  const auto missing = missing_passages(path, passages);
  faults.insert(faults.end(), missing.begin(), missing.end());
}

}  // namespace

std::vector<std::string> unstated_facts() {
  std::vector<std::string> faults;
  add(faults, readme, counts());
  add(faults, readme, source_table(faults));
  add(faults, readme, {native_summary(faults), general_summary()});
  add(faults, readme, variation_facts(faults));
  add(faults, conventions,
      {memory_convention(),
       "An export uses less than " + std::to_string(stack_limit / 1024) + " KB of stack"});
  add(faults, conventions, placements());
  const auto unabridged = unabridged_lines();
  faults.insert(faults.end(), unabridged.begin(), unabridged.end());
  return faults;
}

}  // namespace quib::test
