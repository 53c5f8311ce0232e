// Hand edits of docs/accuracy.md that the check must refuse, each with the line that it prints.
#include "report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace quib::test {
namespace {

// In the first line that `line` matches, the first match of `from` becomes `to`.
struct Replacement {
  const char* line;
  // A matching line that `from` leaves unchanged is passed over, and the next matching line is
  // tried.
  const char* from;
  const char* to;
};

// The replacements apply in order, each to the text that the one before it left.
struct Edit {
  std::vector<Replacement> replacements;
  std::string fault;  // in a line that the check prints
};

// A file that cannot be opened gives an empty string, which then fails the expectation in edited
// for each replacement.
std::string committed_report() {
  std::ifstream file(QUIB_DOCS_FOLDER "/accuracy.md");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string edited(const std::string& report, const Replacement& replacement) {
  std::istringstream in(report);
  std::string edited;
  bool done = false;
  for (std::string line; std::getline(in, line);) {
    // The search runs on one line at a time, so ^ and $ in the patterns stand for the ends of a
    // report line.
    if (!done && std::regex_search(line, std::regex(replacement.line))) {
      const std::string before = line;
      line = std::regex_replace(line, std::regex(replacement.from), replacement.to,
                                std::regex_constants::format_first_only);
      // Only a changed line counts, so a replacement that puts back the text already there, such
      // as 9.999 ulp for 9.999 ulp, is reported as not done.
      done = line != before;
    }
    edited += line + "\n";
  }
  EXPECT_TRUE(done) << "no line matches " << replacement.line << " with " << replacement.from;
  return edited;
}

bool has_fault(const std::vector<std::string>& found, const std::string& fault) {
  return std::ranges::any_of(
      found, [&](const std::string& line) { return line.find(fault) != std::string::npos; });
}

TEST(Report, CheckHoldsFiguresToTheirClaims) {
  const std::string report = committed_report();
  // In the edit that moves `ceil`, the second replacement cannot undo the first: the name just
  // added is followed by a full stop, while the pattern wants a comma and a space.
  const Edit edits[] = {
      {{{R"(^\| `erfc` \| double \|)", R"([0-9.]+ ulp)", "9.999 ulp"}},
       "erfc: 9.999 ulp is above its tested bound, 4 ulp"},
      {{{R"(^\| `exp` \| float \| 2\^)", R"(2\^[-0-9.]+ relative)", "0.400 ulp"}},
       "expf_native: 0.400 ulp is not an error in the unit of its tested bound, 2^-12 relative for "
       "|x| ≤ 87.336541"},
      {{{R"(^\| `tan` \| float \| .* \| 2 \| )", R"([0-9.]+ ulp)", "2.500 ulp"}},
       "tanf: 2.500 ulp is above its tested bound, 2 ulp for |x| > 8256"},
      // 88 is beyond the range, and erfc takes a double.
      {{{R"(^\| `exp` \| float \| 2\^)", R"(`0x[0-9a-f]+`)", "`0x42b00000`"}},
       "is at `0x42b00000`, outside 2^-12 relative for |x| ≤ 87.336541"},
      {{{R"(^\| `erfc` \| double \|)", R"(`0x[0-9a-f]+`)", "`0x4032ac0b`"}},
       "is at \"`0x4032ac0b`\", not at a bit pattern of each argument"},
      // Only some functions of one 32-bit argument are run on all of them.
      {{{R"(^\| `cbrt` \| double \|)", "sampled", "all"}},
       "cbrt is said to have been run on all 2^32 arguments"},
      {{{"`nanf`\\.$", "`nanf`\\.", "`nanf`, `ceil`."}, {"`ceil`, ", "`ceil`, ", ""}},
       "ceil is said to have been run on all 2^32 arguments"},
      {{{"directed samples", "1000000", "5000000"}},
       "it took 5000000 samples, not the default 1000000"},
  };
  // differences reads from a stream and uses it up, so each text gets a stream of its own.
  std::istringstream unedited(report);
  const std::vector<std::string> committed_faults = differences(unedited);
  for (const Edit& edit : edits) {
    // Each edit starts from the committed text, so its fault cannot come from an earlier edit.
    std::string text = report;
    for (const Replacement& replacement : edit.replacements) {
      text = edited(text, replacement);
    }
    std::istringstream in(text);
    EXPECT_TRUE(has_fault(differences(in), edit.fault)) << edit.fault;
    // Without this, a fault that the committed report already has would pass for one that the edit
    // caused.
    EXPECT_FALSE(has_fault(committed_faults, edit.fault)) << edit.fault;
  }
}

}  // namespace
}  // namespace quib::test
