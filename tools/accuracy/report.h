#pragma once

#include <istream>
#include <map>
#include <ostream>

#include "sweep.h"

namespace quib::test {

// "2.93 ulp", "2^-12.4 relative" or "exact", rounded up.
std::string error_text(Bound::Unit unit, double error);

// What a run found under one claim, in the report's words: "5.571 ulp" at "`0x3ff00c74c82ad4ea`".
struct Figure {
  std::string error;
  std::string arguments;  // empty where the error is exact
  std::string claim;      // the bound and range that it was found under, as the report wrote them
};

// A row of the catalogue and what a run found under each claim; under the first alone for a row of
// the lists of exact ones, which show no other.
struct Row {
  const Operation* op;
  std::vector<Figure> figures;
  bool exhaustive = false;
};

// The figures of a written report, by label, and the samples that they took.
struct Findings {
  std::string samples;
  std::map<std::string, Row> rows;  // each without its op
};

// The figures of docs/accuracy.md as committed.
Findings read_findings(std::istream& report);

// The rows of the whole catalogue: those of these measurements, and for the others the figures
// of a report. Throws where that report has no figure for a claim, found it under other words, or
// has one that the claim does not allow (see differences).
std::vector<Row> rows_of(const std::vector<Measurement>& measurements, const Findings& findings);

// Writes docs/accuracy.md.
void write_report(std::ostream& out, const std::vector<Row>& rows, const std::string& samples);

// How a committed report differs from the one that the catalogue gives now with the report's own
// figures: a count of samples other than the default; each claim that has no figure, and each
// figure in another unit than its bound, above it, or at arguments that are not a lane within the
// claim's range; each row said to have been run on all 2^32 arguments that --exhaustive does not
// run so; and each line that differs. Under which words a figure was measured it cannot tell.
std::vector<std::string> differences(std::istream& committed);

}  // namespace quib::test
