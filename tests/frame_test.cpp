// The lane driver, seen through the probe kernels.
#include "support/caller.h"
#include "support/catalogue.h"
#include "support/expect.h"

namespace quib::test {
namespace {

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
  for (const auto& [label, expected] :
       {std::pair<const char*, Number>{"visitf", 0.75}, {"visit", 0.75}}) {
    const Operation& op = operation(label);
    Caller caller(op, "j1", 3);
    caller(std::vector<Arguments>(3));
    EXPECT_EQ(caller.result(3)[0], expected.as(op.results[0])) << label;
  }
}

}  // namespace
}  // namespace quib::test
