// Regenerates the tables below src/, or with --check only compares. A pattern chooses among their
// paths.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <regex>

#include "support/header.h"
#include "support/real.h"

namespace quib::tables {
namespace {

// Returns whether the file is now as generated. One that has not changed is not touched. The notes
// of its entries are shown on every regeneration, and by a check only for the entries that differ.
bool refresh(const Generator* generator, bool check_only) {
  Real::set_default_prec(default_precision);
  Header header;
  generator->write(header);

  // A family's tables are in its namespace, which is named for its folder.
  const std::filesystem::path path = QUIB_SOURCE_FOLDER "/" + generator->path;
  const std::string family = path.parent_path().parent_path().filename();
  const std::string contents = header.contents(family == "frame" ? "quib" : "quib::" + family);

  std::ifstream old(path);
  const std::string committed(std::istreambuf_iterator<char>(old), {});
  std::string report;
  for (const Header::Note& note : header.notes()) {
    if (!check_only || committed.find(note.source) == std::string::npos) {
      report += note.text + "\n";
    }
  }
  bool current = committed == contents;
  if (!current) {
    if (!check_only) {
      std::filesystem::create_directories(path.parent_path());
      current = static_cast<bool>(std::ofstream(path) << contents << std::flush);
    }
    report += "src/" + generator->path + (current ? " written\n" : " is not as generated\n");
  }
  std::fputs(report.c_str(), stdout);
  return current;
}

constexpr const char* usage = R"(usage: tables [--check] [pattern]
  --check  only compare each header with what the generator gives
  pattern  a regular expression over the headers' paths below src/, such as exp/
)";

// Refuses the command line, in one line that names what is wrong.
[[noreturn]] void refuse(const std::string& message) {
  std::fprintf(stderr, "tables: %s\n", message.c_str());
  std::exit(2);
}

int run(const std::vector<std::string>& arguments) {
  bool check_only = false;
  std::string pattern;
  for (const std::string& argument : arguments) {
    if (argument == "--help") {
      std::fputs(usage, stdout);
      return 0;
    }
    if (argument == "--check") {
      check_only = true;
    } else if (argument.starts_with("-")) {
      refuse("no option " + argument + "; --help lists them");
    } else if (!pattern.empty()) {
      refuse("takes one pattern, not also " + argument);
    } else {
      pattern = argument;
    }
  }
  std::vector<const Generator*> chosen;
  try {
    const std::regex expression(pattern);
    std::ranges::copy_if(Generator::all(), std::back_inserter(chosen), [&](const Generator* each) {
      return std::regex_search(each->path, expression);
    });
  } catch (const std::regex_error& error) {
    refuse("the pattern " + pattern + " is not a regular expression: " + error.what());
  }
  if (chosen.empty()) {
    refuse("no table's path matches " + pattern);
  }

  std::vector<std::future<bool>> jobs;
  jobs.reserve(chosen.size());
  for (const Generator* generator : chosen) {
    jobs.push_back(std::async(std::launch::async, refresh, generator, check_only));
  }
  std::size_t current = 0;
  for (std::future<bool>& job : jobs) {
    current += job.get() ? 1 : 0;
  }
  std::printf("%zu of %zu table headers are as generated\n", current, jobs.size());
  return current == jobs.size() ? 0 : 1;
}

}  // namespace
}  // namespace quib::tables

int main(int argc, char** argv) { return quib::tables::run({argv + 1, argv + argc}); }
