#pragma once

#include <ostream>

#include "sweep.h"

namespace quib::test {

// "2.93 ulp", "2^-12.4 relative" or "exact", rounded up.
std::string error_text(Bound::Unit unit, double error);

// Writes docs/accuracy.md.
void write_report(std::ostream& out, const std::vector<Measurement>& measurements, long samples);

}  // namespace quib::test
