// The processor's state around one call, with a stack of its own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quib::test {

// The most stack that an export may use below its first stack slot, return address included: the
// convention test fails an export that changes a byte below it.
constexpr std::size_t stack_limit = 4096;

struct alignas(64) Machine {
  std::byte callee_stack[8192];
  std::byte stack_arguments[512];  // begins at the first stack slot
  std::byte xmm[16 * 16];
  std::uint64_t rax, rdi, rsi;
  std::uint64_t preserved[6];  // rbx, rbp, r12 to r15
  std::uint64_t host_rsp;
  std::uint64_t rflags;  // as the call left them
};

// Loads the registers from the machine, calls the function on its stack, and stores them back.
extern "C" void run_on_machine(Machine* machine, void* function);

}  // namespace quib::test
