#include "support/machine.h"

namespace quib::test {

// RSP points at the stack arguments throughout, and so finds the other fields. A function that
// removed its stack arguments on return would move them all.
static_assert(offsetof(Machine, stack_arguments) == 8192);
static_assert(offsetof(Machine, xmm) == 8192 + 512);
static_assert(offsetof(Machine, rax) == 8192 + 768);
static_assert(offsetof(Machine, host_rsp) == 8192 + 840);
static_assert(offsetof(Machine, rflags) == 8192 + 848);

asm(R"(
    .pushsection .text
    .globl  run_on_machine
    .type   run_on_machine, @function
run_on_machine:
    .irp r, rbx, rbp, r12, r13, r14, r15
    push    %\r
    .endr
    mov     %rsp, 8192+840(%rdi)
    lea     8192(%rdi), %rsp
    mov     %rsi, %r11

    .irp n, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
    movaps  512+16*\n(%rsp), %xmm\n
    .endr
    .set .Lfield, 768
    .irp r, rax, rdi, rsi, rbx, rbp, r12, r13, r14, r15
    mov     .Lfield(%rsp), %\r
    .set .Lfield, .Lfield + 8
    .endr

    call    *%r11
    pushfq
    pop     %r11
    mov     %r11, 848(%rsp)

    .irp n, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15
    movaps  %xmm\n, 512+16*\n(%rsp)
    .endr
    .set .Lfield, 768
    .irp r, rax, rdi, rsi, rbx, rbp, r12, r13, r14, r15
    mov     %\r, .Lfield(%rsp)
    .set .Lfield, .Lfield + 8
    .endr

    mov     840(%rsp), %rsp
    .irp r, r15, r14, r13, r12, rbp, rbx
    pop     %\r
    .endr
    ret
    .size   run_on_machine, . - run_on_machine
    .popsection
)");

}  // namespace quib::test
