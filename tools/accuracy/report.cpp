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

// "2.2 ulp", "2^-12 relative" or "2^-11.2 relative": rounded up, so it promises no more than the
// tests check.
std::string bound_text(Bound bound) {
  char text[48];
  if (bound.unit == Bound::Unit::exact) {
    return "exact";
  }
  if (bound.unit == Bound::Unit::ulp) {
    std::snprintf(text, sizeof text, "%g ulp", bound.limit);
    return text;
  }
  int exponent = 0;
  if (std::frexp(bound.limit, &exponent) != 0.5) {
    return error_text(bound.unit, bound.limit);
  }
  std::snprintf(text, sizeof text, "2^%d %s", exponent - 1,
                bound.unit == Bound::Unit::relative ? "relative" : "absolute");
  return text;
}

void write_general(std::ostream& out, const Measurements& measurements) {
  out << "\n## The general grade\n\nThe tested bounds hold for all arguments.\n\n"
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
         "OpenCL C sets no limit. The tested bound holds for every argument in the valid range,\n"
         "and the range is exactly the arguments that the tests check the bound on. A bound that\n"
         "is not a power of two is rounded up to a tenth in the exponent. Outside its range a\n"
         "native function returns whatever its arithmetic yields, which may be a finite number of\n"
         "any size.\n\n"
         "| function | type | largest error | at | tested bound | valid range |\n"
         "|---|---|---|---|---|---|\n";
  for (const Measurement& m : measurements) {
    for (std::size_t c = 0; m.op->native && c < m.worst.size(); ++c) {
      const Claim& claim = m.op->claims[c];
      out << "| " << name_of(*m.op) << " | " << error_text(claim.bound.unit, m.worst[c].error)
          << " | " << arguments_of(*m.op, m.worst[c]) << " | " << bound_text(claim.bound) << " | "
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

// Each variation once, after all the functions that it is about.
void write_variations(std::ostream& out, const Measurements& measurements) {
  std::vector<std::string> texts;
  std::map<std::string, std::string> subjects;
  for (const Measurement& m : measurements) {
    for (const Variation& variation : m.op->variations) {
      const std::string text = variation.text();
      if (!subjects.contains(text)) {
        texts.push_back(text);
      }
      subjects[text] += (subjects[text].empty() ? "`" : ", `") + m.op->label() + "`";
    }
  }
  out << "\n## Where the last bits vary\n\n"
         "On one processor every export of a function gives the same bits as every other on the\n"
         "same arguments, NaNs included, at every width and on every tier, and a lane's result\n"
         "does not depend on the other lanes of its vector, except as listed here. The tests\n"
         "compare them all and fail on any difference that this list does not name. Every export\n"
         "keeps the tested bounds.\n\n";
  for (const std::string& text : texts) {
    out << "- " << subjects[text] << ": " << text << "\n";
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
         "The tested bound is the promise, and the tests fail on any error above it. The largest\n"
         "error is the worst that these samples found.\n\n"
         "An error in ulp is the distance from the exact result in units of the last place of\n"
         "the exact result: 2^(e-23) for `float` and 2^(e-52) for `double`, where 2^e ≤ |exact|\n"
         "< 2^(e+1). Below the normal range e is held at -126 or -1022, so that the ulp of every\n"
         "subnormal is the smallest subnormal, 2^-149 or 2^-1074; above it e is held at 127 or\n"
         "1023, and a result or exact value beyond 2^128 or 2^1024 counts as that power. A zero\n"
         "or infinite exact result must be met exactly, and a zero result must have the exact\n"
         "result's sign. A relative error is the distance over |exact|, an absolute one the\n"
         "distance itself; an infinite exact result must be met exactly, and for a relative\n"
         "error a zero too. A NaN is right only where the exact result is one, and must be quiet\n"
         "unless a remark says otherwise. The exact result is taken to 64 bits, from MPFR or\n"
         "from exact arithmetic.\n\n"
         "Some kernels start from the processor's `rcpps` or `rsqrtps` estimate, so their last "
         "bits\n"
         "and largest errors vary a little between processors. The tested bounds allow for that.\n";
  write_limits_exceeded(out, measurements);
  write_remarks(out, measurements);
  write_variations(out, measurements);
  write_general(out, measurements);
  write_exact(out, measurements);
  write_native(out, measurements);
}

}  // namespace quib::test
