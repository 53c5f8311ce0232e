// Calls one export as generated code would.
#pragma once

#include <memory>
#include <span>

#include "support/machine.h"
#include "support/placement.h"

namespace quib::test {

class Caller {
 public:
  Caller(const Operation& op, const std::string& tier, int width);

  // The results of any number of lanes, a vector at a time. A last short vector repeats its lanes.
  std::vector<Results> operator()(std::span<const Arguments> lanes);

  // The steps of one call, for tests that look at the machine in between. The buffers must be set
  // before the arguments are put.
  void put_arguments(std::span<const Arguments> lanes);
  void call() { run_on_machine(machine.get(), function); }
  Results result(int lane) const;
  std::byte* address(Location location) const;

  const Operation& op;
  const int width;
  const Placement placement;
  void* const function;
  std::unique_ptr<Machine> machine = std::make_unique<Machine>();

 private:
  std::vector<std::byte> buffers_ = std::vector<std::byte>(512);

 public:
  std::byte* result_buffer = buffers_.data();
  std::byte* second_buffer = buffers_.data() + 256;
};

}  // namespace quib::test
