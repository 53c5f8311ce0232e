// The arguments on which an operation is tested.
#pragma once

#include "support/operation.h"

namespace quib::test {

// Samples come in blocks of the largest width.
constexpr int block_lanes = 16;

// Every combination of special values (zeros, infinities, NaNs, the ends of the ranges, small
// integers), and the operation's hard cases. Each comes once among ordinary lanes and, for a hard
// case, once filling its block.
std::vector<Arguments> special_samples(const Operation& op, Random& random);

// Blocks from the operation's regions, of random bits, and of all these mixed with special values.
// The unmixed ones matter where a whole vector chooses its path.
std::vector<Arguments> random_samples(const Operation& op, int blocks, Random& random);

}  // namespace quib::test
