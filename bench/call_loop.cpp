/*
 * Copies the arguments of each call into one flat array of records, register pieces before stack
 * pieces, and walks it in an assembly loop that is compiled once for each shape of call. The
 * constructor finds the shape, picks the loop from a table and fills the records; the call
 * operator only hands over pointers. The loop tests for the end after its body, so it needs at
 * least one record.
 */
#include "call_loop.h"

#include <algorithm>
#include <utility>

namespace quib::test {
namespace {

// The counts are of 16-byte pieces. An argument for EAX lies where the first register would.
template <int Registers, int StackPieces>
void call_all(const CallLoop::Job* job) {
  // The loop keeps its state in rbx and r12 to r15, which a callee must preserve. The 1024 bytes
  // clear the red zone and hold the stack arguments, at most 24 pieces or 384 bytes. With no
  // register pieces, rdi and rsi get the job's two buffers before each call, since the last one
  // may have changed them.
  asm volatile(R"(
      mov     %%rsp, %%r15
      sub     $1024, %%rsp
      and     $-64, %%rsp
      mov     %%rdi, %%r14
      mov     (%%r14), %%rbx
      mov     8(%%r14), %%r12
      mov     16(%%r14), %%r13
      .p2align 6
  1:
      .set .Lpiece, 0
      .rept %c[stack]
      movaps  16*(%c[registers]+.Lpiece)(%%rbx), %%xmm4
      movaps  %%xmm4, 16*.Lpiece(%%rsp)
      .set .Lpiece, .Lpiece + 1
      .endr
      .irp n, 0, 1, 2, 3
      .if \n < %c[registers]
      movaps  16*\n(%%rbx), %%xmm\n
      .endif
      .endr
      mov     (%%rbx), %%eax
      .if %c[registers] == 0
      mov     24(%%r14), %%rdi
      mov     32(%%r14), %%rsi
      .endif
      call    *%%r13
      add     $16*(%c[registers]+%c[stack]), %%rbx
      cmp     %%r12, %%rbx
      jne     1b
      mov     %%r15, %%rsp)"
               : "+D"(job)
               : [registers] "i"(Registers), [stack] "i"(StackPieces)
               : "rax", "rbx", "rcx", "rdx", "rsi", "r8", "r9", "r10", "r11", "r12", "r13", "r14",
                 "r15", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8",
                 "xmm9", "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "cc", "memory");
}

constexpr int register_counts = 5;
constexpr int stack_counts = 25;

template <int... I>
constexpr auto all_loops(std::integer_sequence<int, I...> /*indices*/) {
  // Index 13 gives 13 % 5 = 3 register pieces and 13 / 5 = 2 stack pieces; the constructor gets
  // back to it as 2 * 5 + 3.
  return std::array{call_all<I % register_counts, I / register_counts>...};
}

constexpr auto loops = all_loops(std::make_integer_sequence<int, register_counts * stack_counts>{});

}  // namespace

CallLoop::CallLoop(const Operation& op, const std::string& tier, int width,
                   std::span<const Arguments> lanes)
    : caller_(op, tier, width) {
  const Placement& placement = caller_.placement;
  const bool in_eax = placement.arguments[0].in == Location::In::rax;
  const int registers = in_eax ? 1 : placement.register_bytes / 16;
  // Rounds up to whole pieces: 40 bytes take 3.
  const int stack_pieces = (placement.stack_bytes + 15) / 16;
  loop_ = loops.at(stack_pieces * register_counts + registers);

  const std::byte* first = in_eax ? caller_.address(placement.arguments[0]) : caller_.machine->xmm;
  const std::byte* stack = caller_.machine->stack_arguments;
  // The number of lanes must be a multiple of the width, or the last subspan would start past the
  // end.
  for (; !lanes.empty(); lanes = lanes.subspan(width)) {
    caller_.put_arguments(lanes);
    records_.insert(records_.end(), first, first + 16 * registers);
    records_.insert(records_.end(), stack, stack + 16 * stack_pieces);
  }
}

void CallLoop::operator()() const {
  const Job job = {records_.data(), records_.data() + records_.size(), caller_.function,
                   caller_.result_buffer, caller_.second_buffer};
  loop_(&job);
}

}  // namespace quib::test
