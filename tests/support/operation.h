// A row of the catalogue: one operation in one precision and grade, which is 18 exports.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/sampler.h"

namespace quib::test {

inline const std::vector<int> all_widths = {1, 2, 3, 4, 8, 16};
inline const std::vector<std::string> all_tiers = {"j1", "j2", "j3"};

struct Bound {
  enum class Unit { exact, ulp, relative, absolute };
  Unit unit;
  double limit;
};

// Exact results have the reference's value and sign of zero, or are NaNs together.
constexpr Bound exact = {Bound::Unit::exact, 0};
constexpr Bound ulps(double limit) { return {Bound::Unit::ulp, limit}; }
constexpr Bound relative(double limit) { return {Bound::Unit::relative, limit}; }
constexpr Bound absolute(double limit) { return {Bound::Unit::absolute, limit}; }

// A bound, and the arguments for which it is promised.
struct Claim {
  Bound bound;
  std::string range;  // in words; empty for all arguments
  std::function<bool(const Arguments&)> covers;
};

struct Operation;

// A way in which the exports of one row may give other bits than each other on one processor.
// Everywhere else every export gives the same bits as every other on the same lanes, NaNs
// included, and a lane's bits do not depend on the other lanes. The tests hold both, and see
// each variation at every export that its scope names.
struct Variation {
  enum class Kind {
    own_kernel,       // these exports compute otherwise than the rest: where a claim covers the
                      // arguments, a number where the rest give one and a NaN where they give a
                      // NaN; every NaN result is `nan` if it is named
    outside_range,    // any bits, but only where no claim covers the arguments
    nan_sign,         // the same numbers and NaNs, but these clear the sign of a NaN
    either_nan_sign,  // a NaN can come out with either sign, here and among other lanes
    either_nan,       // of two NaN arguments either can come out, quieted
    other_lanes,      // a lane's bits may depend on the other lanes: where `nan` is named, only
                      // a NaN's, which then becomes `nan`; where `ulps` is, a number's, by up to
                      // that many ulp
  };
  Kind kind;
  std::vector<std::string> tiers;
  std::vector<int> widths;
  std::string reason;  // Markdown, what is particular to the row: "four lanes share ..."
  LaneType result = LaneType::f32;  // the row's first, of which `nan` is a lane
  std::optional<Bits> nan;
  int ulps = 0;

  bool covers(const std::string& tier, int width) const;
  bool among_lanes() const;
  // "On `j3` at width 4, a kernel of its own can give other last bits, and other NaNs." The row's
  // claims say whether it has a valid range.
  std::string text(const Operation& op) const;
};

// Where a variation holds: some tiers at some widths.
struct Scope {
  std::vector<std::string> tiers = all_tiers;
  std::vector<int> widths = all_widths;
};

inline const Scope everywhere;
// Where a vector has other lanes.
inline const Scope in_vectors = {all_tiers, {2, 3, 4, 8, 16}};
inline Scope on_j3(std::vector<int> widths = all_widths) { return {{"j3"}, std::move(widths)}; }
inline Scope at_widths(std::vector<int> widths) { return {all_tiers, std::move(widths)}; }

bool in_scope(const Scope& scope, const std::string& tier, int width);

// "on `j3` at width 4", "at widths 1, 8 and 16"; empty for every tier and width.
std::string scope_text(const Scope& scope);

// The exports of a row that start from the processor's `rcpps` or `rsqrtps` estimate: those of a
// scope, or all but those. The estimate's last bits differ between processors, so theirs may too.
struct Estimate {
  Scope scope = everywhere;
  bool all_but = false;

  bool covers(const std::string& tier, int width) const;
  std::string text() const;  // "", "on `j1` and `j2`" or "except on `j3` at width 2"
};

// Arguments that are sampled together. A region with a name is benchmarked too.
struct Region {
  std::string name;
  std::function<Arguments(Random&)> draw;
};

using Expected = std::array<Wide, 2>;

// The benchmark's aims: a speed-up over libm, a lane at width 8 or 16 no dearer than one at the
// basic width, and a native row no dearer than its general twin.
enum class Aim { speed, wide, native };

// Why the committed results show a row missing an aim, in a word or two, on its ordinary arguments
// (region "") or on one of its timed regions. The benchmark's check holds each to those results.
struct Shortfall {
  Aim aim;
  std::string region;
  std::string why;
};

struct Operation {
  std::string family;
  std::string name;
  bool native = false;

  std::vector<LaneType> arguments;
  std::vector<LaneType> results;
  bool returns_pair = false;       // else a second result goes through a pointer
  std::vector<std::string> names;  // of the arguments, then of that pointer

  std::function<Expected(const Arguments&)> reference;
  std::vector<Claim> claims;
  std::vector<Variation> variations;
  std::optional<Estimate> estimate;  // none where no export starts from it

  Region ordinary;
  std::vector<Region> regions;
  std::vector<Arguments> hard_cases;

  std::function<void(const std::vector<Arguments>&)> run_libm;
  std::vector<Shortfall> shortfalls;
  std::vector<double (*)(double)> screens;  // for each result
  Wide (*wide_screen)(Wide) = nullptr;      // for a search of a double function

  std::string opencl_limit;
  std::string remark;
  // The remark's sentence that lets a NaN result signal. Empty if every NaN result must be quiet.
  std::string signalling_nans;

  bool is_float() const;
  int basic_width() const { return is_float() ? 4 : 2; }
  // A general row whose tested bound, in ulp, is above OpenCL C's limit.
  bool bound_exceeds_opencl_limit() const;
  std::string label() const;  // expf_native
  std::string symbol(const std::string& tier, int width) const;
  std::string describe(const Arguments& lane) const;  // expf(1 [0x3f800000])
};

// The text with its first letter a capital.
std::string capitalized(std::string text);

}  // namespace quib::test
