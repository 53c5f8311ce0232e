/*
 * Runs an operation over lanes a vector at a time: arguments go into the machine's registers,
 * stack or buffers, the export runs, and results are read back. Both directions find their bytes
 * through the same address lookup.
 */
#include "support/caller.h"

#include <cstring>

#include "support/library.h"

namespace quib::test {

// The header declares op and width first, so both are set before placement and function read them.
Caller::Caller(const Operation& called, const std::string& tier, int lanes)
    : op(called), width(lanes), placement(op, width), function(find_export(op, tier, width)) {}

std::vector<Results> Caller::operator()(std::span<const Arguments> lanes) {
  std::vector<Results> results;
  results.reserve(lanes.size());
  // Ten lanes at width 4 take three calls; the last puts lanes 8, 9, 8, 9 and keeps two results.
  while (results.size() < lanes.size()) {
    put_arguments(lanes.subspan(results.size()));
    call();
    for (int lane = 0; lane < width && results.size() < lanes.size(); ++lane) {
      results.push_back(result(lane));
    }
  }
  return results;
}

std::byte* Caller::address(Location location) const {
  // Indexed by the value of Location::In, so this order must match that enum.
  std::byte* const areas[] = {machine->xmm, reinterpret_cast<std::byte*>(&machine->rax),
                              machine->stack_arguments, result_buffer, second_buffer};
  return areas[static_cast<int>(location.in)] + location.offset;
}

void Caller::put_arguments(std::span<const Arguments> lanes) {
  for (std::size_t i = 0; i < op.arguments.size(); ++i) {
    const int size = size_of(op.arguments[i]);
    for (int lane = 0; lane < width; ++lane) {
      // The modulo needs at least one lane.
      std::memcpy(address(placement.arguments[i]) + lane * size, &lanes[lane % lanes.size()][i],
                  size);
    }
  }
  if (placement.pointer_slot >= 0) {
    std::memcpy(machine->stack_arguments + placement.pointer_slot, &second_buffer, 8);
  }
  if (placement.results[0].in == Location::In::result_buffer) {
    machine->rdi = reinterpret_cast<uint64_t>(result_buffer);
    machine->rsi = reinterpret_cast<uint64_t>(second_buffer);
  }
}

Results Caller::result(int lane) const {
  Results results{};
  for (std::size_t i = 0; i < op.results.size(); ++i) {
    const int size = size_of(op.results[i]);
    std::memcpy(&results[i], address(placement.results[i]) + lane * size, size);
  }
  return results;
}

}  // namespace quib::test
