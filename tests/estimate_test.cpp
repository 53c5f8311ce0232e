// Which exports start from the processor's reciprocal or root estimate, as the libraries' code
// shows it, against what their rows say.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/catalogue.h"
#include "support/library.h"

namespace quib::test {
namespace {

// The instructions whose last bits differ between processors.
const std::set<std::string> estimates = {"rcpps", "rcpss", "rsqrtps", "rsqrtss"};

// A library's functions, by their symbols: whether each holds an estimate, and which symbols it
// names, as the targets of its calls and jumps or as the addresses that it loads, such as the
// callout that it hands to a callout loop. The libraries keep no address of code in their data (the
// library test holds that), so what a function can run is what it names, and what they name.
class Code {
 public:
  explicit Code(const std::string& library) {
    const std::string command = "objdump --disassemble --no-show-raw-insn '" + library + "'";
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
      return;
    }
    char* line = nullptr;
    std::size_t size = 0;
    for (ssize_t length; (length = getline(&line, &size, pipe.get())) > 0;) {
      read({line, static_cast<std::size_t>(length)});
    }
    std::free(line);
  }

  bool empty() const { return functions_.empty(); }
  bool has(const std::string& symbol) const { return functions_.contains(symbol); }

  bool reaches_estimate(const std::string& symbol) const {
    std::set<std::string> seen = {symbol};
    std::vector<std::string> open = {symbol};
    while (!open.empty()) {
      const auto found = functions_.find(open.back());
      open.pop_back();
      if (found == functions_.end()) {
        continue;  // data
      }
      if (found->second.estimates) {
        return true;
      }
      for (const std::string& name : found->second.names) {
        if (seen.insert(name).second) {
          open.push_back(name);
        }
      }
    }
    return false;
  }

 private:
  struct Function {
    bool estimates = false;
    std::set<std::string> names;
  };

  // "0000000000031660 <__ocl_quib_sasin_cout_rare>:" opens a function, and its instructions follow:
  // "   2b3bf:\trsqrtps %xmm0,%xmm6" or "   2b390:\tlea    0x177a29(%rip),%rax  # 1a2dc0 <name>".
  void read(std::string_view line) {
    if (line.ends_with('\n')) {
      line.remove_suffix(1);
    }
    if (line.ends_with(">:") && line.find(" <") != std::string_view::npos) {
      const std::size_t open = line.find(" <") + 2;
      function_ = &functions_[std::string(line.substr(open, line.size() - 2 - open))];
      return;
    }
    const std::size_t tab = line.find(":\t");
    if (function_ == nullptr || !line.starts_with(' ') || tab == std::string_view::npos) {
      return;
    }
    const std::string_view instruction = line.substr(tab + 2);
    const std::string_view mnemonic = instruction.substr(0, instruction.find(' '));
    function_->estimates |= estimates.contains(std::string(mnemonic));
    // Each <symbol> or <symbol+0x1f> that the operands name.
    for (std::size_t open = instruction.find('<'); open != std::string_view::npos;
         open = instruction.find('<', open + 1)) {
      const std::size_t end = instruction.find_first_of("+>", open);
      if (end != std::string_view::npos) {
        function_->names.emplace(instruction.substr(open + 1, end - open - 1));
      }
    }
  }

  std::map<std::string, Function> functions_;
  Function* function_ = nullptr;  // the one being read
};

class Estimates : public testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Tiers, Estimates, testing::ValuesIn(all_tiers));

// Both ways: an export that reaches an estimate which its row does not name would vary between
// processors unannounced, and a row that names one where there is none promises a variation
// that the code cannot give.
TEST_P(Estimates, AreWhereTheRowsSay) {
  const std::string& tier = GetParam();
  const Code code(library_path(tier));
  ASSERT_FALSE(code.empty()) << "objdump read nothing of " << library_path(tier);
  std::string differences;
  for (const Operation& op : catalogue()) {
    if (op.family == probe_family) {
      continue;
    }
    for (const int width : all_widths) {
      const std::string symbol = op.symbol(tier, width);
      const bool said = op.estimate && op.estimate->covers(tier, width);
      if (!code.has(symbol)) {
        differences += "\n  " + symbol + " is not in the code";
      } else if (code.reaches_estimate(symbol) != said) {
        differences += "\n  " + symbol +
                       (said ? ": its row says that it starts from the estimate, but it has none"
                             : " starts from the estimate, which its row does not say");
      }
    }
  }
  EXPECT_TRUE(differences.empty()) << "The code and the rows part:" << differences;
}

}  // namespace
}  // namespace quib::test
