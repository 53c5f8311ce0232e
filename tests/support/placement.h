// Where a caller puts an export's arguments and finds its results. Written from
// docs/calling-conventions.md, apart from the library's own placement, so that each checks the
// other.
#pragma once

#include "support/operation.h"

namespace quib::test {

struct Location {
  enum class In { xmm, rax, stack, result_buffer, second_buffer };
  In in;
  int offset;  // in bytes; xmm0 to xmm3 count as 64 bytes in a row
};

struct Placement {
  Placement(const Operation& op, int width);

  int storage(LaneType type) const { return size_of(type) * lanes; }

  int lanes;  // in storage
  bool memory_convention = false;
  std::vector<Location> arguments;
  std::vector<Location> results;
  int register_bytes = 0;  // of xmm0 to xmm3 that arguments take
  int stack_bytes = 0;
  int pointer_slot = -1;  // the stack offset of the second result's pointer, if it lies there
};

}  // namespace quib::test
