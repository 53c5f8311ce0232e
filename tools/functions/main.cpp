// Writes docs/functions.md, the arguments and types of every export, from the catalogue of
// operations, and checks that README.md and the hand-written pages of docs/ state what the
// catalogue gives: the counts, the folders of src/, the summaries of the grades, the functions over
// OpenCL C's limits, the ways in which the last bits vary, which exports take the memory
// convention, where the register convention's examples lie, the storage sizes and the example
// kernel (see pages.cpp). With --check it only compares. Conventions come from the placement by
// which the tests call the exports, so the pages say what is tested.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include "pages.h"
#include "support/catalogue.h"
#include "support/library.h"
#include "support/placement.h"

namespace quib::test {
namespace {

constexpr const char* path = QUIB_DOCS_FOLDER "/functions.md";

constexpr const char* usage = R"(usage: functions [--check]
  --check  only compare docs/functions.md, and the facts of the catalogue that the other pages
           state, with what the catalogue gives
)";

// An operation in both precisions and both grades. Either native row may be missing.
struct Variants {
  const Operation* general[2] = {};
  const Operation* native[2] = {};
};

std::string type_of(LaneType type) {
  constexpr const char* names[] = {"float", "double", "int", "uint", "long", "ulong"};
  return std::string(names[static_cast<int>(type)]) + "n";
}

// Where a second result goes through a pointer, the pointer is the last argument.
bool takes_pointer(const Operation& op) { return op.results.size() == 2 && !op.returns_pair; }

// frexp(x, exp)
std::string call(const Operation& op) {
  std::string names;
  for (const std::string& name : op.names) {
    names += (names.empty() ? "" : ", ") + name;
  }
  return "`" + op.name + "(" + names + ")`";
}

// (floatn, intn*) → floatn
std::string signature(const Operation& op) {
  std::string arguments;
  for (const LaneType type : op.arguments) {
    arguments += (arguments.empty() ? "" : ", ") + type_of(type);
  }
  std::string result = type_of(op.results[0]);
  if (op.returns_pair) {
    result = "{" + result + ", " + type_of(op.results[1]) + "}";
  } else if (takes_pointer(op)) {
    arguments += ", " + type_of(op.results[1]) + "*";
  }
  return "`(" + arguments + ") → " + result + "`";
}

std::vector<int> widths_in_memory(const Operation& op) {
  std::vector<int> widths;
  for (const int width : all_widths) {
    if (Placement(op, width).memory_convention) {
      widths.push_back(width);
    }
  }
  return widths;
}

std::string memory_text(const Variants& variants) {
  std::string text;
  for (const int precision : {0, 1}) {
    std::string widths;
    for (const int width : widths_in_memory(*variants.general[precision])) {
      widths += (widths.empty() ? "" : ", ") + std::to_string(width);
    }
    if (!widths.empty()) {
      text += (text.empty() ? "`" : "; `") + std::string(precision == 0 ? "float" : "double") +
              "` " + widths;
    }
  }
  return text;
}

// Every row must name each argument, and a native row must have the names and the signature of
// its general one, the double rows the names of the float ones; else the table would hide it.
void check(const std::string& name, const Variants& variants) {
  for (const int precision : {0, 1}) {
    const Operation* general = variants.general[precision];
    const Operation* native = variants.native[precision];
    if (general == nullptr) {
      throw std::logic_error(name + " lacks a general row in one precision");
    }
    if ((native == nullptr) != (variants.native[1 - precision] == nullptr)) {
      throw std::logic_error(name + " has a native grade in one precision only");
    }
    if (general->names.size() != general->arguments.size() + (takes_pointer(*general) ? 1 : 0)) {
      throw std::logic_error(name + " does not name each of its arguments");
    }
    if (general->names != variants.general[0]->names) {
      throw std::logic_error(name + " names its arguments otherwise in double");
    }
    if (native != nullptr &&
        (native->names != general->names || signature(*native) != signature(*general) ||
         widths_in_memory(*native) != widths_in_memory(*general))) {
      throw std::logic_error(name + " has other arguments or types in its native grade");
    }
  }
}

// What the types and the columns mean.
constexpr const char* key = R"([The calling conventions](calling-conventions.md)
say where each argument and result goes.

- n is the width, the same for every vector of an export. At width 1 `floatn` is `float`, `intn`
  is `int`, and so on.
- `float` and `double` are IEEE binary32 and binary64; `int` and `uint` have 32 bits, `long` and
  `ulong` 64.
- The first column names the arguments as OpenCL C does, and the types follow in that order.
- A pointer is the last argument, and receives the second result. `{floatn, floatn}` is a pair
  returned together, the sine first. [Second results](calling-conventions.md#second-results) says
  what each is, where it goes, and what it is for zeros, infinities and NaNs.
- The general grade is `__ocl_quib_<tier>_<operation>[f]<n>`, the native grade the same with
  `_native`. Both have the same types.
- The last column has the widths that take the memory convention; all others take the register
  convention.
)";

// What the types do not say, below the table of a family.
const std::map<std::string, std::string> notes = {
    {"convert",
     "[The README](../README.md#the-functions) says what the modes, `sat` and `nosat` mean.\n"},
    {"rounding",
     "`nan` ORs nancode into the quiet NaN `0x7fc00000` for `float`, `0x7ff8000000000000` for\n"
     "`double`. So the top bit of nancode becomes the sign, and its low 22 bits (51 for `double`)\n"
     "the payload.\n"},
};

std::string reference() {
  std::vector<std::string> families;
  std::map<std::string, std::vector<std::string>> members;
  std::map<std::string, Variants> operations;
  int exports = 0;
  int in_memory = 0;
  for (const Operation& op : catalogue()) {
    if (op.family == probe_family) {
      continue;
    }
    if (members[op.family].empty()) {
      families.push_back(op.family);
    }
    const auto [entry, is_new] = operations.try_emplace(op.name);
    if (is_new) {
      members[op.family].push_back(op.name);
    }
    const Operation*& row =
        (op.native ? entry->second.native : entry->second.general)[op.is_float() ? 0 : 1];
    if (row != nullptr) {
      throw std::logic_error(op.label() + " is in the catalogue twice");
    }
    row = &op;
    exports += static_cast<int>(all_widths.size());
    in_memory += static_cast<int>(widths_in_memory(op).size());
  }

  std::ostringstream out;
  out << "# Functions\n\n"
         "Written by `./dev functions`, from the tests' catalogue of operations. Do not edit.\n\n"
      << operations.size()
      << " operations, each for `float` and `double` at the widths 1, 2, 3, 4, 8 and 16: "
      << exports << " exports in\neach tier, " << in_memory
      << " of them under the memory convention. " << key;

  for (const std::string& family : families) {
    out << "\n## " << family << "\n\n"
        << "| operation | `float` | `double` | grades | memory convention |\n"
        << "|---|---|---|---|---|\n";
    for (const std::string& name : members[family]) {
      const Variants& variants = operations[name];
      check(name, variants);
      out << "| " << call(*variants.general[0]) << " | " << signature(*variants.general[0]) << " | "
          << signature(*variants.general[1]) << " | "
          << (variants.native[0] != nullptr ? "general, native" : "general") << " | "
          << memory_text(variants) << " |\n";
    }
    if (const auto note = notes.find(family); note != notes.end()) {
      out << "\n" << note->second;
    }
  }
  for (const auto& [family, note] : notes) {
    if (!members.contains(family)) {
      throw std::logic_error("a note is for " + family + ", which is no family");
    }
  }
  return out.str();
}

// 0 if docs/functions.md is as generated, or is written so.
int reference_status(bool check_only) {
  const std::string contents = reference();
  std::ifstream old(path);
  if (std::string(std::istreambuf_iterator<char>(old), {}) == contents) {
    std::puts("docs/functions.md is as generated");
    return 0;
  }
  if (check_only) {
    std::puts("docs/functions.md is not as generated: run ./dev functions");
    return 1;
  }
  const bool written = static_cast<bool>(std::ofstream(path) << contents << std::flush);
  std::puts(written ? "docs/functions.md written" : "docs/functions.md could not be written");
  return written ? 0 : 1;
}

int run(const std::vector<std::string>& arguments) {
  if (std::ranges::find(arguments, "--help") != arguments.end()) {
    std::fputs(usage, stdout);
    return 0;
  }
  const bool check_only = !arguments.empty() && arguments[0] == "--check";
  if (arguments.size() > (check_only ? 1 : 0)) {
    std::fprintf(stderr, "functions: takes no argument but --check, not %s\n",
                 arguments[check_only ? 1 : 0].c_str());
    return 2;
  }
  const std::vector<std::string> unstated = unstated_facts();
  for (const std::string& fact : unstated) {
    std::puts(fact.c_str());
  }
  return std::max(unstated.empty() ? 0 : 1, reference_status(check_only));
}

}  // namespace
}  // namespace quib::test

int main(int argc, char** argv) { return quib::test::run({argv + 1, argv + argc}); }
