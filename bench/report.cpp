/*
 * Turns timings into the generated part of the performance page and its chart, and checks the
 * committed page and README against the page's own tables. Writing goes from the timings through
 * results_of to one Speeds value, from which `generated` makes the text. Checking reads such a
 * value back out of the tables and gives it to the same function, so a current page agrees line by
 * line. Many helpers pass pointers into the rows of that value, which must outlive them unchanged.
 * Both ways also hold each missed aim against the reasons in the catalogue.
 */
#include "report.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iterator>
#include <map>
#include <sstream>
#include <utility>

#include "results.h"
#include "support/catalogue.h"
#include "support/prose.h"

namespace quib::test {
namespace {

using Timings = std::vector<Timing>;

constexpr const char* page_path = QUIB_DOCS_FOLDER "/performance.md";
constexpr const char* readme_path = QUIB_DOCS_FOLDER "/../README.md";
// Splits the page: the text before it is kept, and all after it is replaced. The closing newline
// is part of the match, so the generated text begins on a line of its own.
const std::string marker = "<!-- ./dev bench --report writes all that follows. -->\n";

// ---- The aims, as multiples of libm's speed or of a cost. Each array is for float4, double2.

constexpr std::array<double, 2> mean_aim = {3, 2};
constexpr std::array<double, 2> elementary_aim = {2, 1.2};
constexpr double other_aim = 1;
// A lane at width 8 or 16 against one at the basic width, and a native against its general
// twin: both "no dearer", with room for the noise of two timings.
constexpr double wide_aim = 1.1;
constexpr double native_aim = 1.05;

std::size_t precision_of(const Result& row) { return row.op->is_float() ? 0 : 1; }

double speed_aim(const Result& row) {
  // A float4 row of an elementary function needs 2, a double2 one 1.2, and everything else 1.
  return is_elementary(*row.op, row.region) ? elementary_aim[precision_of(row)] : other_aim;
}

// The general row of a native one, on the same arguments; null for a general row.
const Result* twin_of(const Speeds& results, const Result& native) {
  if (!native.op->native) {
    return nullptr;
  }
  const auto twin = std::find_if(results.rows.begin(), results.rows.end(), [&](const Result& r) {
    return !r.op->native && r.op->name == native.op->name &&
           r.op->is_float() == native.op->is_float() && r.region == native.region;
  });
  return twin == results.rows.end() ? nullptr : &*twin;
}

// The figures that an aim is judged on, for each shown tier; for the native aim, at the basic
// width and then wide.
std::vector<double> figures_for(const Speeds& results, const Result& row, Aim aim) {
  // write_misses reads the figures by column number, so their order must match the headings that
  // write_aims passes.
  switch (aim) {
    case Aim::speed:
      return {row.speedup.begin(), row.speedup.end()};
    case Aim::wide:
      return {row.wide.begin(), row.wide.end()};
    default:
      const Result* twin = twin_of(results, row);
      // Without a twin there are no figures, so `misses` has nothing to judge and the native aim
      // counts as met.
      if (twin == nullptr) {
        return {};
      }
      // Times are divided, so above 1 the native is dearer: 2.2 ns against 2.0 gives 1.10, which
      // misses an aim of 1.05.
      return {row.basic(0) / twin->basic(0), row.basic(1) / twin->basic(1),
              row.widest(0) / twin->widest(0), row.widest(1) / twin->widest(1)};
  }
}

bool misses(const Speeds& results, const Result& row, Aim aim) {
  const std::vector<double> figures = figures_for(results, row, aim);
  // One bad figure is enough. A speed-up fails when it is too low, a cost when it is too high, and
  // a figure equal to its aim passes: 2.00 meets an aim of 2, 1.99 does not.
  return std::any_of(figures.begin(), figures.end(), [&](double figure) {
    return aim == Aim::speed  ? figure < speed_aim(row)
           : aim == Aim::wide ? figure > wide_aim
                              : figure > native_aim;
  });
}

const Shortfall* reason_for(const Result& row, Aim aim) {
  const auto& all = row.op->shortfalls;
  const auto found = std::find_if(all.begin(), all.end(), [&](const Shortfall& s) {
    return s.aim == aim && s.region == row.region;
  });
  return found == all.end() ? nullptr : &*found;
}

std::string why(const Result& row, Aim aim) {
  const Shortfall* reason = reason_for(row, aim);
  return reason == nullptr ? "no reason given" : reason->why;
}

// Each miss that gives no reason, and each reason beside a row that meets its aim.
std::vector<std::string> unexplained(const Speeds& results) {
  // Indexed by the value of the Aim, so the order must be that of speed, wide and native, from 0.
  constexpr const char* aim_words[] = {"its speed-up", "the wide cost", "its general twin's cost"};
  std::vector<std::string> found;
  for (const Result& row : results.rows) {
    for (const Aim aim : {Aim::speed, Aim::wide, Aim::native}) {
      const bool missed = misses(results, row, aim);
      if (missed != (reason_for(row, aim) != nullptr)) {
        found.push_back(row.name() + (missed ? " misses the aim for " : " meets the aim for ") +
                        aim_words[static_cast<int>(aim)] +
                        (missed ? ", and its row in the catalogue gives no reason"
                                : ", but its row in the catalogue gives a reason for missing it"));
      }
    }
  }
  // The loop above starts from the rows, so it cannot see a reason whose region has none; this one
  // starts from the reasons. Rows are matched by the address of their operation, so they must
  // point into the catalogue itself.
  for (const Operation& op : catalogue()) {
    for (const Shortfall& reason : op.shortfalls) {
      if (std::none_of(results.rows.begin(), results.rows.end(), [&](const Result& row) {
            return row.op == &op && row.region == reason.region;
          })) {
        found.push_back(op.label() +
                        " gives a reason for a region that is not timed: " + reason.region);
      }
    }
  }
  return found;
}

// ---- Words

std::string fixed(double figure) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(2) << figure;
  return out.str();
}

// "0.74", or "0.25 to 0.99".
std::string span(const std::vector<double>& figures) {
  // The list must not be empty, since both iterators are dereferenced.
  const auto [least, most] = std::minmax_element(figures.begin(), figures.end());
  return *least == *most ? fixed(*least) : fixed(*least) + " to " + fixed(*most);
}

std::string shown_name(const Result& row) {
  return "`" + row.op->label() + "`" + (row.region.empty() ? "" : " (" + row.region + ")");
}

// The rows that miss an aim, in the order of the tables, with the conversions that share a reason
// summed up in one: "12 conversions".
struct Line {
  // Never empty: a line starts with one row, and both methods read the first.
  std::vector<const Result*> rows;
  std::string why;

  bool is_conversions() const { return rows.front()->op->family == "convert"; }
  std::string what() const {
    return is_conversions() && rows.size() > 1 ? std::to_string(rows.size()) + " conversions"
                                               : shown_name(*rows.front());
  }
};

std::vector<Line> lines_of(const std::vector<const Result*>& rows, Aim aim) {
  std::vector<Line> lines;
  for (const Result* row : rows) {
    const std::string reason = why(*row, aim);
    // Only conversions merge, and only when their reasons are worded alike. Five of them, three
    // with one reason and two with another, give "3 conversions" and "2 conversions", each where
    // its first row stood.
    const auto same = std::find_if(lines.begin(), lines.end(), [&](const Line& line) {
      return line.is_conversions() && row->op->family == "convert" && line.why == reason;
    });
    if (same != lines.end()) {
      same->rows.push_back(row);
    } else {
      lines.push_back({{row}, reason});
    }
  }
  return lines;
}

// A table of the rows that miss an aim, of those that `counts` takes: a column for each of the
// aim's figures, then why.
void write_misses(std::ostream& out, const Speeds& results, Aim aim,
                  const std::function<bool(const Result&)>& counts,
                  const std::vector<std::string>& columns) {
  std::vector<const Result*> missing;
  for (const Result& row : results.rows) {
    if (counts(row) && misses(results, row, aim)) {
      missing.push_back(&row);
    }
  }
  if (missing.empty()) {
    out << "All meet it.\n";
    return;
  }
  out << "These miss it.\n\n| function |";
  for (const std::string& column : columns) {
    out << " " << column << " |";
  }
  out << " why |\n|---|";
  for (std::size_t c = 0; c < columns.size(); ++c) {
    out << "--:|";
  }
  out << "---|\n";
  std::string previous;
  for (const Line& line : lines_of(missing, aim)) {
    out << "| " << line.what() << " |";
    for (std::size_t c = 0; c < columns.size(); ++c) {
      std::vector<double> figures;
      for (const Result* row : line.rows) {
        // Each column gathers one figure from every row of the line, so a merged line with 0.70
        // and 0.90 shows "0.70 to 0.90". The index holds only while there are no more columns than
        // figures: two columns for speed and wide, four for native.
        figures.push_back(figures_for(results, *row, aim)[c]);
      }
      out << " " << span(figures) << " |";
    }
    // Compares with the line just above, so a reason that comes back further down is written out
    // again.
    out << " " << (line.why == previous ? "the same" : line.why) << " |\n";
    previous = line.why;
  }
}

// A paragraph, its lines broken before they pass 100 characters.
std::string wrapped(const std::string& paragraph) {
  std::string text;
  std::size_t line_start = 0;
  std::istringstream words(paragraph);
  for (std::string word; words >> word;) {
    // The 1 is the space before the word: 95 characters and a word of 4 make 100 and stay, while a
    // word of 5 starts a new line. Words are not split, so one longer than 100 overruns on a line
    // of its own.
    if (!text.empty() && text.size() - line_start + 1 + word.size() > 100) {
      text += '\n';
      line_start = text.size();
    } else if (!text.empty()) {
      text += ' ';
    }
    text += word;
  }
  return text + "\n";
}

// "3.40 on `j1`, 3.40 on `j2` and 3.53 on `j3`, which meets it on every tier".
std::string means_text(const Speeds& results, std::size_t precision) {
  std::vector<std::string> figures;
  std::vector<std::string> meeting;
  for (const auto& [tier, means] : results.means) {
    figures.push_back(fixed(means[precision]) + " on `" + tier + "`");
    // Reaching the aim exactly counts as meeting it. The size of this list then picks the ending:
    // no tier, every tier or only some.
    if (means[precision] >= mean_aim[precision]) {
      meeting.push_back("`" + tier + "`");
    }
  }
  return listed(figures) + ", which " +
         (meeting.empty()                          ? "misses it on every tier"
          : meeting.size() == results.means.size() ? "meets it on every tier"
                                                   : "meets it on " + listed(meeting) + " only");
}

void write_aims(std::ostream& out, const Speeds& results) {
  const auto elementary = [](const Result& row) { return is_elementary(*row.op, row.region); };
  // The exact opposite of `elementary`, so each row is judged in one of the two speed tables and
  // not in both.
  const auto other = [](const Result& row) { return !is_elementary(*row.op, row.region); };
  const auto every = [](const Result& /*row*/) { return true; };
  out << "\n## The aims, and where they are missed\n\n"
      << wrapped(
             "The arithmetic of a kernel is fixed, since its order decides the last bit. Most "
             "misses are one long chain of dependent steps, of which the processor can overlap "
             "only so much with the next call. The figures are those of the results below; "
             "where a line sums up several functions, they range from the least to the most.")
      << "\n"
      << wrapped("**The mean: " + double_text(mean_aim[0]) + " times libm at `float4`, " +
                 double_text(mean_aim[1]) + " times at `double2`.** At `float4` it is " +
                 means_text(results, 0) + ". At `double2` it is " + means_text(results, 1) + ".")
      << "\n"
      << wrapped("**Each elementary function: " + double_text(elementary_aim[0]) +
                 " times libm at `float4`, " + double_text(elementary_aim[1]) +
                 " times at `double2`**, on ordinary arguments.");
  write_misses(out, results, Aim::speed, elementary, {"`j1` speed-up", "`j3` speed-up"});
  out << "\n"
      << wrapped(
             "**Everything else: as fast as libm**, natives and other ranges of arguments "
             "included.");
  write_misses(out, results, Aim::speed, other, {"`j1` speed-up", "`j3` speed-up"});
  out << "\n"
      << wrapped("**Wide: at most " + double_text(wide_aim) +
                 " times the cost of a lane at the basic width.**");
  write_misses(out, results, Aim::wide, every, {"`j1` wide", "`j3` wide"});
  out << "\n"
      << wrapped("**A native function: at most " + double_text(native_aim) +
                 " times the cost of its general twin**, at the basic width and wide. The figures "
                 "are native over general; those of `j1` are from libm's "
                 "time over the speed-up.");
  write_misses(out, results, Aim::native, every, {"`j1`", "`j3`", "`j1` wide", "`j3` wide"});
}

// ---- What the hand-written parts say of the results

// The README's sentences on the speed-ups, the opening one and then one for each reason that a
// function is slower than libm.
std::vector<std::string> readme_passages(const Speeds& results) {
  std::array<std::vector<double>, 2> means;
  for (const auto& [tier, figures] : results.means) {
    // Turned from pairs by tier into lists by precision, so that `span` can give the range over
    // the tiers.
    means[0].push_back(figures[0]);
    means[1].push_back(figures[1]);
  }
  std::vector<const Result*> slower;
  for (const Result& row : results.rows) {
    // Every speed aim is at least 1, so a row picked here also misses its own aim, and the reason
    // looked up below for Aim::speed applies to it.
    if (std::min(row.speedup[0], row.speedup[1]) < other_aim) {
      slower.push_back(&row);
    }
  }
  std::vector<std::string> passages = {
      "At `float4` alone, an elementary function is on average " + span(means[0]) +
      " times as fast a lane as the scalar libm, by tier, and at `double2` alone " +
      span(means[1]) + " times. " +
      (slower.empty() ? "Nothing is slower than libm at the basic width, on `j1` or `j3`."
                      : "These are slower than libm at the basic width, on `j1` or `j3` (a name "
                        "in brackets is another range of arguments):")};
  // A vector and not a map, so that the reasons keep the order in which they first come up.
  std::vector<std::pair<std::string, std::vector<std::string>>> by_reason;
  // Conversions go last, and both halves keep the order of the tables. This order becomes that of
  // the README's list, which report_differences checks.
  std::stable_partition(slower.begin(), slower.end(),
                        [](const Result* row) { return row->op->family != "convert"; });
  for (const Line& line : lines_of(slower, Aim::speed)) {
    // lines_of joins only conversions; here other functions with the same reason join too, so that
    // each reason gives one line.
    const auto same = std::find_if(by_reason.begin(), by_reason.end(),
                                   [&](const auto& group) { return group.first == line.why; });
    (same != by_reason.end() ? same->second
                             : by_reason.emplace_back(line.why, std::vector<std::string>{}).second)
        .push_back(line.what());
  }
  for (const auto& [reason, names] : by_reason) {
    passages.push_back("- " + listed(names) + ": " + reason + ".");
  }
  return passages;
}

std::vector<std::string> page_passages(const Speeds& results) {
  std::vector<std::string> elementary;
  std::array<double, 2> quickest = {INFINITY, INFINITY};
  for (const Result& row : results.rows) {
    // Only the float rows count, or a function with both precisions would be counted twice.
    if (is_elementary(*row.op, row.region) && row.op->is_float()) {
      elementary.push_back(row.op->name);
    }
    quickest[precision_of(row)] = std::min(quickest[precision_of(row)], row.j3);
  }
  return {"The *elementary functions* are the " + std::to_string(elementary.size()) +
              " that have a native grade too.",
          "on `j3` no export takes less than " + fixed(quickest[0]) +
              " ns a lane at `float4`, or " + fixed(quickest[1]) + " ns at `double2`."};
}

// ---- The page

std::string generated(const Speeds& results) {
  std::ostringstream out;
  write_aims(out, results);
  // The tables come after the aims, and report_differences finds them by their heading to read the
  // figures back.
  write_tables(out, results);
  return out.str();
}

std::string read_file(const char* path) {
  // A file that cannot be opened reads as empty text, in which report_differences then finds no
  // marker.
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Each line that one text has more often than the other, as the committed page says it or as the
// results give it.
std::vector<std::string> line_differences(const std::string& has, const std::string& gives) {
  std::map<std::string, int> balance;
  std::vector<std::pair<std::string, bool>> order;
  for (const auto& [text, sign] : {std::pair{&has, 1}, std::pair{&gives, -1}}) {
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
      // True only when the count steps from 0 to 1 in the first text, or from 0 to -1 in the
      // second, which is where a surplus can begin. A line that stands once in the first and twice
      // in the second is noted in both, ends at -1, and is reported only as one the page does not
      // say.
      if ((balance[line] += sign) == sign) {
        order.emplace_back(line, sign > 0);
      }
    }
  }
  std::vector<std::string> found;
  for (const auto& [line, said] : order) {
    // A count of 0 means that both texts have the line equally often, wherever it stands.
    // Otherwise the sign must fit the side that noted the line.
    if (balance[line] != 0 && (balance[line] > 0) == said) {
      found.push_back((said ? "docs/performance.md says, and the results do not give: "
                            : "docs/performance.md does not say: ") +
                      line);
      balance[line] = 0;
    }
  }
  return found;
}

// Every reason beside every row, against the results.
void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// The timing on j3 of a row on its ordinary arguments.
const Timing& find(const Timings& timings, const std::string& name) {
  // The result is dereferenced without a test for the end, so the timing must exist. draw_chart
  // counts on a double2 timing under the bare name for each function that it shows.
  return *std::find_if(timings.begin(), timings.end(),
                       [&](const Timing& t) { return t.name == name && t.tier == "j3"; });
}

// A pair of bars for each elementary function on j3, on a logarithmic scale that starts at 1.
void draw_chart(std::ostream& out, const Timings& timings) {
  std::vector<const Timing*> floats;
  for (const Timing& t : timings) {
    if (t.tier == "j3" && t.op->is_float() && t.name == t.op->label() && is_elementary(*t.op, "")) {
      floats.push_back(&t);
    }
  }
  // Only the float4 speed-up sorts; the double2 bar goes where its partner does.
  std::sort(floats.begin(), floats.end(),
            [](const Timing* a, const Timing* b) { return a->speedup() > b->speedup(); });

  constexpr int left = 44;
  constexpr int pitch = 19;
  constexpr int height = 340;
  constexpr const char* colours[] = {"#2b6cb0", "#dd8a1e"};
  // Grows with the number of functions: 30 of them give 44 + 19 * 30 = 614.
  const int right = left + pitch * static_cast<int>(floats.size());
  // SVG counts y downwards, so a larger speed-up gets a smaller y, by 45 for each doubling: 1 lies
  // at 230, 2 at 185, 16 at 50 and 0.5 at 275. The clamp keeps the bars between the title at 24
  // and the names at 280.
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
    const Timing* pair[] = {single, &find(timings, single->op->name)};
    for (const int i : {0, 1}) {
      // A bar is a stroke 7 wide, and the two centres are 7 apart, so the bars touch. Each starts
      // at the line for 1, so a function slower than libm hangs below it.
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
  // Read before the page is opened for writing, since opening it empties the file.
  const std::string text = read_file(page_path);
  const Speeds results = results_of(timings);

  std::ofstream page(page_path);
  // Without a marker, find gives npos, substr takes the whole text, and the marker is added after
  // it.
  page << text.substr(0, text.find(marker)) << marker << generated(results);
  std::ofstream chart(QUIB_DOCS_FOLDER "/performance.svg");
  draw_chart(chart, timings);
  const std::vector<std::string> found = unexplained(results);
  for (const std::string& line : found) {
    std::fprintf(stderr, "bench: %s\n", line.c_str());
  }
  // flush brings out a failed write while it can still be returned. An unexplained miss, or a
  // reason that no longer applies, also gives false, though the text has been sent to both files
  // by then.
  return page.flush() && chart.flush() && found.empty();
}

std::vector<std::string> report_differences() {
  const std::string text = read_file(page_path);
  const std::size_t at = text.find(marker);
  // Nothing can be compared without the marker, so this is the only finding. The message leaves
  // out the marker's closing newline.
  if (at == std::string::npos) {
    return {std::string(page_path) + " has no line " + marker.substr(0, marker.size() - 1)};
  }
  const std::string written = text.substr(at + marker.size());
  std::vector<std::string> found;
  const std::size_t tables = written.find("\n## Results\n");
  const Speeds results =
      read_results(tables == std::string::npos ? "" : written.substr(tables), found);
  // The figures come from the page itself, so nothing is timed: what its tables say is turned into
  // text again and must give the same lines, the prose of the aims included.
  append(found, line_differences(written, generated(results)));
  append(found, unexplained(results));
  append(found, missing_passages(page_path, page_passages(results)));
  const std::vector<std::string> readme = readme_passages(results);
  std::vector<std::string> missing = missing_passages(readme_path, readme);
  // Each passage is there: then so must be the whole, with nothing between or after its lines.
  std::string whole;
  for (const std::string& passage : readme) {
    whole += passage + "\n";
  }
  // Tried only when each passage was found by itself, since a missing one is already reported. The
  // test for more than one makes sure that readme[1] exists; with five passages the message speaks
  // of 4 lines.
  if (missing.empty() && readme.size() > 1 && !missing_passages(readme_path, {whole}).empty()) {
    missing.push_back(
        "README.md lists more than is slower than libm, or in another order: the "
        "list is " +
        std::to_string(readme.size() - 1) + " lines, from \"" + readme[1] + "\" to \"" +
        readme.back() + "\"");
  }
  append(found, missing);
  // The paths as a reader knows them.
  for (std::string& line : found) {
    for (const auto& [path, shown] :
         {std::pair<std::string, std::string>{page_path, "docs/performance.md"},
          {readme_path, "README.md"}}) {
      // Only a path at the very start of a message is replaced; one further in stays as it is.
      if (line.starts_with(path)) {
        line.replace(0, path.size(), shown);
      }
    }
  }
  return found;
}

}  // namespace quib::test
