// Regenerates the tables below src/, or with --check only compares. A pattern chooses among their
// paths.
#include <cstdio>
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

int run(const std::vector<std::string>& arguments) {
  bool check_only = false;
  std::regex pattern("");
  for (const std::string& argument : arguments) {
    if (argument == "--check") {
      check_only = true;
    } else {
      pattern = argument;
    }
  }

  std::vector<std::future<bool>> jobs;
  for (const Generator* generator : Generator::all()) {
    if (std::regex_search(generator->path, pattern)) {
      jobs.push_back(std::async(std::launch::async, refresh, generator, check_only));
    }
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
