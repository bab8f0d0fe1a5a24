#include "skin/call_address.h"

// tonvia_call_with_ten(target, args): calls target with args[0] .. args[9] as its ten arguments.
extern "C" std::uintptr_t tonvia_call_with_ten(std::uintptr_t target, const std::uintptr_t* args);

#if defined(__x86_64__)
// Microsoft x64 convention: target in RCX, args in RDX. The first four arguments go to RCX,
// RDX, R8 and R9; the other six above the 32-byte shadow space the callee may use. The frame
// (RBP plus 80 bytes) keeps RSP 16-byte aligned at the call; the unwind directives let an
// exception pass through this frame.
asm(".text\n"
    ".globl tonvia_call_with_ten\n"
    ".def tonvia_call_with_ten; .scl 2; .type 32; .endef\n"
    ".seh_proc tonvia_call_with_ten\n"
    "tonvia_call_with_ten:\n"
    "  pushq %rbp\n"
    "  .seh_pushreg %rbp\n"
    "  movq %rsp, %rbp\n"
    "  .seh_setframe %rbp, 0\n"
    "  subq $80, %rsp\n"
    "  .seh_stackalloc 80\n"
    "  .seh_endprologue\n"
    "  movq %rcx, %rax\n"
    "  movq %rdx, %r10\n"
    "  movq 32(%r10), %r11\n"
    "  movq %r11, 32(%rsp)\n"
    "  movq 40(%r10), %r11\n"
    "  movq %r11, 40(%rsp)\n"
    "  movq 48(%r10), %r11\n"
    "  movq %r11, 48(%rsp)\n"
    "  movq 56(%r10), %r11\n"
    "  movq %r11, 56(%rsp)\n"
    "  movq 64(%r10), %r11\n"
    "  movq %r11, 64(%rsp)\n"
    "  movq 72(%r10), %r11\n"
    "  movq %r11, 72(%rsp)\n"
    "  movq (%r10), %rcx\n"
    "  movq 8(%r10), %rdx\n"
    "  movq 16(%r10), %r8\n"
    "  movq 24(%r10), %r9\n"
    "  callq *%rax\n"
    "  nop\n"  // keeps the return address inside this function for the unwinder
    "  movq %rbp, %rsp\n"
    "  popq %rbp\n"
    "  retq\n"
    ".seh_endproc\n");
#else
// cdecl: pushes args[9] .. args[0] and calls target. EBP, which every callee preserves, keeps
// the caller's stack pointer, so whatever the callee pops is undone by restoring ESP from it.
// The stack is 16-byte aligned at the call.
asm(".text\n"
    ".globl _tonvia_call_with_ten\n"
    "_tonvia_call_with_ten:\n"
    "  pushl %ebp\n"
    "  movl %esp, %ebp\n"
    "  andl $-16, %esp\n"
    "  subl $8, %esp\n"
    "  movl 12(%ebp), %ecx\n"
    "  pushl 36(%ecx)\n"
    "  pushl 32(%ecx)\n"
    "  pushl 28(%ecx)\n"
    "  pushl 24(%ecx)\n"
    "  pushl 20(%ecx)\n"
    "  pushl 16(%ecx)\n"
    "  pushl 12(%ecx)\n"
    "  pushl 8(%ecx)\n"
    "  pushl 4(%ecx)\n"
    "  pushl (%ecx)\n"
    "  movl 8(%ebp), %eax\n"
    "  call *%eax\n"
    "  movl %ebp, %esp\n"
    "  popl %ebp\n"
    "  ret\n");
#endif

namespace tonvia {

std::uintptr_t CallAddress(std::uintptr_t target, std::uintptr_t a1, std::uintptr_t a2,
                           std::uintptr_t a3, std::uintptr_t a4, std::uintptr_t a5,
                           std::uintptr_t a6, std::uintptr_t a7, std::uintptr_t a8,
                           std::uintptr_t a9, std::uintptr_t a10) {
  const std::uintptr_t args[10] = {a1, a2, a3, a4, a5, a6, a7, a8, a9, a10};
  return tonvia_call_with_ten(target, args);
}

}  // namespace tonvia
