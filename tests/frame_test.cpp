// The lane driver, seen through the probe kernels, and what the catalogue owes the tools.
#include "support/caller.h"
#include "support/catalogue.h"
#include "support/expect.h"

namespace quib::test {
namespace {

// A vector with no -5 in it turns 3 into -3, as the first row of each label shows. One -5 anywhere
// changes the result of its neighbours too: with width 4 and chooser 2 the input 3, 3, -5, 3 must
// give 3, 3, 10, 3.
TEST(frame, OneLaneSendsTheWholeVectorOnTheDetour) {
  for (const char* label : {"forkf", "fork"}) {
    expect_values(label, {{3, -3}});
    for (const int width : all_widths) {
      for (int chooser = 0; chooser < width; ++chooser) {
        std::vector<Case> lanes(width, {3, 3});
        lanes[chooser] = {-5, 10};
        expect_lanes(label, lanes);
      }
    }
  }
}

TEST(frame, TheSpareLaneHoldsTheFillValue) {
  for (const char* label : {"visitf", "visit"}) {
    const Operation& op = operation(label);
    Caller caller(op, "j1", 3);
    caller(std::vector<Arguments>(3));
    // Index 3 is the lane after the three that were passed.
    EXPECT_EQ(caller.result(3)[0], Number(0.75).as(op.results[0])) << label;
  }
}

TEST(frame, EveryGeneralRowOfOne32BitArgumentCanBeExhausted) {
  for (const Operation& op : catalogue()) {
    if (!op.native && op.arguments.size() == 1 && size_of(op.arguments[0]) == 4) {
      // An exact claim needs no screen; otherwise there is one screen for each result.
      const bool is_exact = op.claims[0].bound.unit == Bound::Unit::exact;
      EXPECT_EQ(op.screens.size(), is_exact ? 0 : op.results.size()) << op.label();
    }
  }
}

}  // namespace
}  // namespace quib::test
