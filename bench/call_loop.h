// A loop that calls one export on prepared vectors, with no more overhead than generated code has:
// it loads the argument registers, stores the stack arguments and calls.
#pragma once

#include "support/caller.h"

namespace quib::test {

class CallLoop {
 public:
  CallLoop(const Operation& op, const std::string& tier, int width,
           std::span<const Arguments> lanes);

  void operator()() const;

  // What the loop reads, in this order.
  struct Job {
    const std::byte* begin;
    const std::byte* end;
    void* function;
    void* result_buffer;
    void* second_buffer;
  };

 private:
  Caller caller_;
  std::vector<std::byte> records_;  // for each call: the registers, then the stack arguments
  void (*loop_)(const Job*);
};

}  // namespace quib::test
