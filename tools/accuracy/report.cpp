#include "report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace quib::test {
namespace {

using Measurements = std::vector<Measurement>;

bool is_exact(const Measurement& m) {
  return m.op->claims[0].bound.unit == Bound::Unit::exact && m.worst[0].error == 0;
}

bool exceeds_opencl_limit(const Measurement& m) {
  const double limit = std::atof(m.op->opencl_limit.c_str());
  return !m.op->native && limit > 0 && m.worst[0].error > limit;
}

std::string name_of(const Operation& op) {
  return "`" + op.name + "` | " + (op.is_float() ? "float" : "double");
}

std::string arguments_of(const Operation& op, const Worst& worst) {
  std::string text;
  for (std::size_t i = 0; i < op.arguments.size() && worst.error > 0; ++i) {
    text += (i == 0 ? "`" : ", `") + to_hex(op.arguments[i], worst.lane[i]) + "`";
  }
  return text;
}

std::string escape_bars(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    escaped += c == '|' ? "\\|" : std::string(1, c);
  }
  return escaped;
}

void write_limits_exceeded(std::ostream& out, const Measurements& measurements) {
  out << "\n## Where a limit of OpenCL C is exceeded\n\n"
         "| function | type | largest error | at | limit |\n|---|---|---|---|---|\n";
  for (const Measurement& m : measurements) {
    if (exceeds_opencl_limit(m)) {
      out << "| " << name_of(*m.op) << " | " << error_text(Bound::Unit::ulp, m.worst[0].error)
          << " | " << arguments_of(*m.op, m.worst[0]) << " | " << m.op->opencl_limit << " |\n";
    }
  }
}

void write_general(std::ostream& out, const Measurements& measurements) {
  out << "\n## The general grade\n\nThe bounds hold for all arguments.\n\n"
         "| function | type | largest error | at | tested bound | OpenCL C limit | arguments |\n"
         "|---|---|---|---|---|---|---|\n";
  for (const Measurement& m : measurements) {
    if (!m.op->native && !is_exact(m)) {
      const Bound bound = m.op->claims[0].bound;
      out << "| " << name_of(*m.op) << " | " << error_text(bound.unit, m.worst[0].error) << " | "
          << arguments_of(*m.op, m.worst[0]) << " | " << bound.limit << " | " << m.op->opencl_limit
          << " | " << (m.exhaustive ? "all" : "sampled") << " |\n";
    }
  }
}

void write_exact(std::ostream& out, const Measurements& measurements) {
  for (const bool exhaustive : {true, false}) {
    out << (exhaustive ? "\nExact, or correctly rounded, on all 2^32 arguments:\n"
                       : "\nThe same on every sample:\n");
    const char* separator = "\n";
    for (const Measurement& m : measurements) {
      if (!m.op->native && is_exact(m) && m.exhaustive == exhaustive) {
        out << std::exchange(separator, ", ") << "`" << m.op->label() << "`";
      }
    }
    out << ".\n";
  }
}

void write_native(std::ostream& out, const Measurements& measurements) {
  out << "\n## The native grade\n\n"
         "OpenCL C sets no limit. Outside its range a native function returns whatever its\n"
         "arithmetic yields, which may be a finite number of any size.\n\n"
         "| function | type | largest error | at | valid range |\n|---|---|---|---|---|\n";
  for (const Measurement& m : measurements) {
    for (std::size_t c = 0; m.op->native && c < m.worst.size(); ++c) {
      const Claim& claim = m.op->claims[c];
      out << "| " << name_of(*m.op) << " | " << error_text(claim.bound.unit, m.worst[c].error)
          << " | " << arguments_of(*m.op, m.worst[c]) << " | "
          << (claim.range.empty() ? "all arguments" : escape_bars(claim.range)) << " |\n";
    }
  }
}

// Each remark once, after all the functions that it is about.
void write_remarks(std::ostream& out, const Measurements& measurements) {
  std::vector<std::string> remarks;
  std::map<std::string, std::string> subjects;
  for (const Measurement& m : measurements) {
    if (const std::string& remark = m.op->remark; !remark.empty()) {
      if (!subjects.contains(remark)) {
        remarks.push_back(remark);
      }
      subjects[remark] += (subjects[remark].empty() ? "`" : ", `") + m.op->label() + "`";
    }
  }
  out << "\n## What may surprise\n\n";
  for (const std::string& remark : remarks) {
    out << "- " << subjects[remark] << ": " << remark << "\n";
  }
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

void write_report(std::ostream& out, const Measurements& measurements, long samples) {
  out << "# Accuracy\n\n"
         "Written by `./dev accuracy --exhaustive --report`. Do not edit.\n\n"
         "Each function was compared with MPFR, or with exact arithmetic, on special values and\n"
      << samples
      << " directed samples, at every width of every tier. Where a table says \"all\", it was\n"
         "also run on all 2^32 arguments, at width 4 on `j1` and `j3`. Errors are rounded up, and\n"
         "arguments are bit patterns. A name with `f` after the operation is the `float` "
         "function.\n\n"
         "Some kernels start from the processor's `rcpps` or `rsqrtps` estimate, so their last "
         "bits\n"
         "and largest errors vary a little between processors. The tested bounds allow for that.\n";
  write_limits_exceeded(out, measurements);
  write_remarks(out, measurements);
  write_general(out, measurements);
  write_exact(out, measurements);
  write_native(out, measurements);
}

}  // namespace quib::test
