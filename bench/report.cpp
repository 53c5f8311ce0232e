#include "report.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <utility>

#include "support/catalogue.h"

namespace quib::test {
namespace {

using Timings = std::vector<Timing>;

const std::string marker = "<!-- ./dev bench --report writes all that follows. -->\n";

// The general grade, on ordinary arguments, of an operation that has a native grade too.
bool is_elementary(const Timing& timing) {
  const Operation& op = *timing.op;
  return !op.native && timing.name == op.label() &&
         std::any_of(catalogue().begin(), catalogue().end(),
                     [&](const Operation& other) { return other.native && other.name == op.name; });
}

const Timing& find(const Timings& timings, const std::string& name, const std::string& tier) {
  return *std::find_if(timings.begin(), timings.end(),
                       [&](const Timing& t) { return t.name == name && t.tier == tier; });
}

double mean_speedup(const Timings& timings, const std::string& tier, bool is_float) {
  double sum = 0;
  int count = 0;
  for (const Timing& t : timings) {
    if (t.tier == tier && t.op->is_float() == is_float && is_elementary(t)) {
      sum += std::log(t.speedup());
      ++count;
    }
  }
  return std::exp(sum / count);
}

void write_tables(std::ostream& out, const Timings& timings) {
  out << std::fixed << std::setprecision(2) << "\n## Results\n\n"
      << "Times the scalar libm, as the geometric mean over the elementary functions:\n\n"
      << "| tier | `float4` | `double2` |\n|---|---|---|\n";
  for (const std::string& tier : all_tiers) {
    out << "| `" << tier << "` | " << mean_speedup(timings, tier, true) << " | "
        << mean_speedup(timings, tier, false) << " |\n";
  }

  std::string family;
  for (const Timing& j3 : timings) {
    if (j3.tier != "j3") {
      continue;
    }
    if (std::exchange(family, j3.op->family) != j3.op->family) {
      out << "\n### " << family << "\n\n"
          << "| function | libm, ns | `j3`, ns | `j1` speed-up | `j3` speed-up | `j1` wide | "
             "`j3` wide |\n|---|--:|--:|--:|--:|--:|--:|\n";
    }
    const Timing& j1 = find(timings, j3.name, "j1");
    out << "| " << j3.name << " | " << j3.libm << " | " << j3.basic() << " | " << j1.speedup()
        << " | " << j3.speedup() << " | " << j1.wide_cost() << " | " << j3.wide_cost() << " |\n";
  }
}

// A pair of bars for each elementary function on j3, on a logarithmic scale that starts at 1.
void draw_chart(std::ostream& out, const Timings& timings) {
  std::vector<const Timing*> floats;
  for (const Timing& t : timings) {
    if (t.tier == "j3" && t.op->is_float() && is_elementary(t)) {
      floats.push_back(&t);
    }
  }
  std::sort(floats.begin(), floats.end(),
            [](const Timing* a, const Timing* b) { return a->speedup() > b->speedup(); });

  constexpr int left = 44;
  constexpr int pitch = 19;
  constexpr int height = 340;
  constexpr const char* colours[] = {"#2b6cb0", "#dd8a1e"};
  const int right = left + pitch * static_cast<int>(floats.size());
  const auto y_of = [](double speedup) {
    return 230 - 45 * std::log2(std::clamp(speedup, 0.5, 16.));
  };

  out << std::fixed << std::setprecision(1) << "<svg xmlns='http://www.w3.org/2000/svg' width='"
      << right + 12 << "' height='" << height << "' font-family='sans-serif' font-size='12'>\n"
      << "<rect width='100%' height='100%' fill='white'/>\n"
      << "<text x='" << left << "' y='24' font-size='14'>Lanes a second, as a multiple of the "
      << "scalar libm (general grade, j3)</text>\n"
      << "<text x='" << right - 140 << "' y='24' fill='" << colours[0] << "'>■ float4</text>\n"
      << "<text x='" << right - 70 << "' y='24' fill='" << colours[1] << "'>■ double2</text>\n";
  for (const int speedup : {1, 2, 4, 8, 16}) {
    out << "<path d='M" << left << " " << y_of(speedup) << "H" << right << "' stroke='"
        << (speedup == 1 ? "#444" : "#ddd") << "'/><text x='" << left - 6 << "' y='"
        << y_of(speedup) + 4 << "' text-anchor='end'>" << speedup << "×</text>\n";
  }
  int x = left + 6;
  for (const Timing* single : floats) {
    const Timing* pair[] = {single, &find(timings, single->op->name, "j3")};
    for (const int i : {0, 1}) {
      out << "<path d='M" << x + 7 * i << " " << y_of(1) << "V" << y_of(pair[i]->speedup())
          << "' stroke-width='7' stroke='" << colours[i] << "'/>";
    }
    out << "<text transform='translate(" << x + 8 << " 280) rotate(-60)' text-anchor='end'>"
        << single->op->name << "</text>\n";
    x += pitch;
  }
  out << "</svg>\n";
}

}  // namespace

bool write_report(const Timings& timings) {
  std::ifstream old(QUIB_DOCS_FOLDER "/performance.md");
  const std::string text(std::istreambuf_iterator<char>(old), {});

  std::ofstream page(QUIB_DOCS_FOLDER "/performance.md");
  write_tables(page << text.substr(0, text.find(marker)) << marker, timings);
  std::ofstream chart(QUIB_DOCS_FOLDER "/performance.svg");
  draw_chart(chart, timings);
  return page.flush() && chart.flush();
}

}  // namespace quib::test
