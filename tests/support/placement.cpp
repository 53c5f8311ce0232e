/*
 * Works out where one export's arguments and results lie at one width. The size of the largest
 * value is settled first, since it decides between registers and memory for all the vectors;
 * arguments then take their places in order, and the results and the second result's pointer come
 * last.
 */
#include "support/placement.h"

namespace quib::test {
namespace {

int round_up(int bytes) { return (bytes + 15) / 16 * 16; }

}  // namespace

Placement::Placement(const Operation& op, int width) : lanes(width == 3 ? 4 : width) {
  using In = Location::In;
  const LaneType result = op.results[0];
  const bool integer_result = width == 1 && !is_floating(result);

  // A returned pair counts as one value: two f64 results at width 8 make 128 bytes, above the 64
  // of xmm0 to xmm3.
  bool large = storage(result) * (op.returns_pair ? 2 : 1) > 64;
  for (const LaneType type : op.arguments) {
    large = large || storage(type) > 64;
  }
  memory_convention = large || (integer_result && size_of(result) == 8);

  for (const LaneType type : op.arguments) {
    if (width == 1 && !is_floating(type)) {
      if (op.arguments.size() == 1 && size_of(type) == 4) {
        arguments.push_back({In::rax, 0});
      } else {
        arguments.push_back({In::stack, stack_bytes});
        stack_bytes += 8;
      }
    } else if (!large && register_bytes + round_up(storage(type)) <= 64) {
      arguments.push_back({In::xmm, register_bytes});
      register_bytes += round_up(storage(type));
    } else {
      arguments.push_back({In::stack, round_up(stack_bytes)});
      stack_bytes = round_up(stack_bytes) + storage(type);
    }
  }

  const In first = integer_result ? In::rax : large ? In::result_buffer : In::xmm;
  results.push_back({first, 0});
  if (op.returns_pair) {
    // At width 1 the second result follows directly, at byte 4 for f32; wider ones start in a new
    // register.
    results.push_back({first, width == 1 ? storage(result) : round_up(storage(result))});
  } else if (op.results.size() == 2) {
    results.push_back({In::second_buffer, 0});
    if (!large) {
      pointer_slot = stack_bytes;
      stack_bytes += 8;
    }
  }
}

}  // namespace quib::test
